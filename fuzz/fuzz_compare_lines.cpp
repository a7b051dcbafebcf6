// compare_lines on two line lists cut from one input, with all four option combinations: never fails,
// and every result keeps the invariants of a line comparison (line numbers, blocks, counts, segments).
// Segments are built when a row is first fetched: a second comparison of the same lines, fetched in
// the opposite order, must give the same segments, and fetching a row again gives the cached ones.
//
// Input: two bytes give the cut position; the bytes before the cut are the left text, the rest the
// right text; each is split into lines at LF. Lines need not be valid UTF-8.

#include "engine/compare.hpp"
#include "sys/check.hpp"
#include "tests/engine/diff_invariants.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using tavlo::engine::RowSide;

[[noreturn]] void fail(int options, const char* problem) {
    const char* const names[] = {"none", "ignore whitespace", "ignore case", "ignore whitespace and case"};
    TAVLO_UNREACHABLE(problem, names[options & 3]);
}

bool same_segments(const std::optional<RowSide>& a, const std::optional<RowSide>& b) {
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->segments.has_value() != b->segments.has_value())
        return false;
    if (!a->segments)
        return true;
    return std::equal(a->segments->begin(), a->segments->end(), b->segments->begin(), b->segments->end());
}

const void* segments_data(const std::optional<RowSide>& side) {
    return side && side->segments ? side->segments->data() : nullptr;
}

tavlo::engine::Lines lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return tavlo::engine::Lines(lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t cut = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % (input.size() + 1);
    const tavlo::engine::Lines left = lines_of(input.substr(0, cut));
    const tavlo::engine::Lines right = lines_of(input.substr(cut));
    for (int options = 0; options < 4; ++options) {
        const bool ignore_whitespace = (options & 1) != 0, ignore_case = (options & 2) != 0;
        const tavlo::engine::TextDiff diff =
            tavlo::engine::compare_lines(left, right, ignore_whitespace, ignore_case);
        const std::string problem =
            tavlo::engine::testing_support::check_diff_invariants(diff, left, right, ignore_whitespace);
        if (!problem.empty())
            fail(options, problem.c_str());

        const tavlo::engine::TextDiff again =
            tavlo::engine::compare_lines(left, right, ignore_whitespace, ignore_case);
        if (again.rows.size() != diff.rows.size())
            fail(options, "the same lines give the same rows");
        for (std::size_t i = again.rows.size(); i > 0; --i) {
            const std::size_t row = i - 1;
            const auto l = again.rows.left(row), r = again.rows.right(row);
            if (!same_segments(l, diff.rows.left(row)) || !same_segments(r, diff.rows.right(row)))
                fail(options, "segments do not depend on the order rows are fetched in");
            if (segments_data(l) != segments_data(again.rows.left(row)) ||
                segments_data(r) != segments_data(again.rows.right(row)))
                fail(options, "a row fetched again gives its cached segments");
        }
    }
    return 0;
}
