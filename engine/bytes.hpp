#pragma once

// Byte comparison: byte i of the left buffer against byte i of the right one, with no search for
// inserted or removed bytes.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo::engine {

struct ByteDiff {
    // (start, end) positions, end exclusive, increasing, never empty, never overlapping. Inside the
    // common length each range is a maximal run of differing positions; when the lengths differ, the last
    // range ends at the longer length and covers the positions that exist on one side only.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    std::uint64_t left_len = 0;
    std::uint64_t right_len = 0;
};

ByteDiff compare_bytes(std::string_view left, std::string_view right);

} // namespace tavlo::engine
