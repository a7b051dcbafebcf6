#include "cli/report_sink.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavlo::cli {
namespace {

// A sink that keeps its text in pieces holds exactly what was appended, in order, and no piece grows
// past the piece size except one that a single longer append made on its own.
TEST(ReportSinkInPieces, KeepsTheWholeTextInBoundedPieces) {
    struct Case {
        const char* name;
        std::size_t piece;
        std::vector<std::string> steps; // one character: pushed; anything else: appended
    };
    const std::vector<Case> cases = {
        {"nothing", 4, {}},
        {"one short append", 4, {"ab"}},
        {"exactly a piece", 4, {"abcd"}},
        {"pushes across pieces", 4, {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        {"appends across pieces", 4, {"abc", "de", "fgh", "i"}},
        {"a long append between short ones", 4, {"ab", "cdefghijk", "l", "mn"}},
        {"long appends only", 3, {"abcdef", "ghijkl"}},
        {"empty appends", 2, {"", "a", "", "bc", ""}},
    };
    for (const Case& c : cases) {
        ReportSink sink = ReportSink::in_pieces(c.piece);
        std::string expected;
        for (const std::string& step : c.steps) {
            if (step.size() == 1)
                sink.push(step[0]);
            else
                sink.append(step);
            expected += step;
        }
        EXPECT_FALSE(sink.started()) << c.name;
        const std::vector<std::string> pieces = sink.take_pieces();
        std::string joined;
        for (const std::string& piece : pieces) {
            EXPECT_FALSE(piece.empty()) << c.name;
            const bool single_append = std::find(c.steps.begin(), c.steps.end(), piece) != c.steps.end();
            EXPECT_TRUE(piece.size() <= c.piece || single_append) << c.name << ": " << piece;
            joined += piece;
        }
        EXPECT_EQ(joined, expected) << c.name;
    }
}

} // namespace
} // namespace tavlo::cli
