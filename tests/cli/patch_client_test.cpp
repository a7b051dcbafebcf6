// GNU patch as the real client of the unified report: applying the report to the left file must give
// the right file, byte for byte.

#include "client_support.hpp"

#include <gtest/gtest.h>
#include <random>

namespace tavlo::cli {
namespace {

using namespace testing;

// A text of `lines` short lines drawn from a small vocabulary, so that pairs share many lines.
std::string random_text(std::mt19937& rng, std::size_t lines, bool final_newline) {
    static const char* const words[] = {"alpha", "beta",       "gamma",     "delta",
                                        "",      "  indented", "tab\there", "x"};
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += words[rng() % 8];
        if (rng() % 3 == 0)
            text += std::to_string(rng() % 5);
        if (i + 1 < lines || final_newline)
            text += '\n';
    }
    return text;
}

// The right side: the left with random insertions, deletions and changes of lines.
std::string edit(std::mt19937& rng, const std::string& left, bool final_newline) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < left.size()) {
        std::size_t end = left.find('\n', start);
        if (end == std::string::npos)
            end = left.size();
        lines.push_back(left.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        switch (rng() % 10) {
        case 0: // deletion
            break;
        case 1: // change
            out.push_back(line + " changed");
            break;
        case 2: // insertion before
            out.push_back("inserted " + std::to_string(rng() % 100));
            out.push_back(line);
            break;
        default:
            out.push_back(line);
        }
    }
    if (rng() % 4 == 0)
        out.push_back("appended");
    std::string text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        text += out[i];
        if (i + 1 < out.size() || final_newline)
            text += '\n';
    }
    return text;
}

TEST(UnifiedPatch, GnuPatchTurnsTheLeftFileIntoTheRightFile) {
    const ScratchFolder dir("tavlo-cli-patch");
    const auto left_path = dir.path() / "left.txt";
    const auto right_path = dir.path() / "right.txt";
    const auto result_path = dir.path() / "result.txt";
    const auto patch_path = dir.path() / "report.diff";

    struct Pair {
        std::string left, right, context;
    };
    std::vector<Pair> pairs = {
        {"", "one\n", "3"},
        {"one\n", "", "3"},
        {"", "no newline", "3"},
        {"no newline", "", "3"},
        {"a\nb", "a\nb\n", "3"},
        {"a\nb\n", "a\nb", "3"},
        {"a\nb", "a\nc", "0"},
        {"x\n", "y", "1"},
        // Both unterminated, the last lines not partners.
        {"a\nb\nc", "a\nb", "0"},
        {"a\nb", "a\nb\nc", "3"},
        {"a\nb\nc", "x\nb", "1"},
    };
    std::mt19937 rng(20261215);
    for (int i = 0; i < 120; ++i) {
        const std::size_t lines = rng() % 40;
        const bool left_final = rng() % 4 != 0, right_final = rng() % 4 != 0;
        if (left_final == right_final) {
            std::string left = random_text(rng, lines, left_final);
            pairs.push_back({left, edit(rng, left, right_final), std::to_string(rng() % 5)});
            continue;
        }
        // --strict shows a different final line break as a changed last line only when the last lines
        // of both sides are partners; a last line that occurs once on each side is always matched.
        std::string left = random_text(rng, lines, true);
        std::string right = edit(rng, left, true);
        left += left_final ? "the end\n" : "the end";
        right += right_final ? "the end\n" : "the end";
        pairs.push_back({left, right, std::to_string(rng() % 5)});
    }

    auto report_command = [&](const Pair& pair, const char* extra) {
        return tavlo_cli_path() + " -U " + pair.context + extra + " '" + left_path.string() + "' '" +
               right_path.string() + "' > '" + patch_path.string() + "'";
    };
    for (const Pair& pair : pairs) {
        write_file(left_path, pair.left);
        write_file(right_path, pair.right);
        // A different final line break is a non-content difference: only --strict reports it (as a changed
        // last line, when the last lines are partners), so only --strict reports reproduce it.
        const bool final_break_differs = !pair.left.empty() && !pair.right.empty() &&
                                         (pair.left.back() == '\n') != (pair.right.back() == '\n');
        const Command report = run_shell(report_command(pair, final_break_differs ? " --strict" : ""));
        if (pair.left == pair.right) {
            EXPECT_EQ(report.exit_code, 0);
            continue;
        }
        ASSERT_EQ(report.exit_code, 1) << pair.left << "\n---\n" << pair.right;
        const Command patch = run_shell("patch -s -f --posix -o '" + result_path.string() + "' '" +
                                        left_path.string() + "' < '" + patch_path.string() + "' 2>&1");
        ASSERT_EQ(patch.exit_code, 0) << patch.output << "\n" << read_file(patch_path);
        EXPECT_EQ(read_file(result_path), pair.right) << read_file(patch_path) << "=== left:\n" << pair.left;
    }
}

} // namespace
} // namespace tavlo::cli
