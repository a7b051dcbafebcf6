#pragma once

// The segments of one changed pair: a character comparison of the two lines, as pieces that are the same
// on both sides or changed.

#include "engine/compare.hpp"
#include "engine/myers.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavlo::engine::detail {

// Everything one segment build needs besides the two lines; reused from pair to pair.
struct SegmentScratch {
    struct Chars {
        std::vector<std::uint32_t> keys;
        std::vector<std::uint32_t> offsets; // byte offset of each character, plus the line's end
    };
    Chars left, right;
    std::vector<CommonRun> runs;
    MyersWorkspace myers;
    std::vector<Segment> out; // the left side's segments, then the right side's
};

// Both sides' segments into scratch.out, left first; returns how many belong to the left. A line of more
// than max_segment_chars characters makes both sides one changed segment each.
std::size_t build_segments(std::string_view left, std::string_view right, bool ignore_whitespace,
                           bool ignore_case, SegmentScratch& scratch);

} // namespace tavlo::engine::detail
