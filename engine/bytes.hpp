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

// What a report says of the ranges without listing them.
struct ByteDiffTotals {
    std::uint64_t ranges = 0;           // number of ranges
    std::uint64_t bytes = 0;            // differing positions, the sum of end - start
    std::uint64_t first_difference = 0; // start of the first range, when there is one
};

// compare_bytes over two inputs too large to hold: the common length is fed in order, in pieces of
// equal length on both sides (any size), and the lengths are given at the end. The ranges and totals
// are those compare_bytes gives on the whole buffers. Without `keep_ranges` only the totals are kept,
// so that memory stays constant however many ranges there are.
class ByteComparer {
public:
    explicit ByteComparer(bool keep_ranges = true)
        : m_keep(keep_ranges) {}

    // The next left.size() positions of the common length; right.size() must be the same.
    void add(std::string_view left, std::string_view right);
    // Whether a position fed so far differs.
    bool any() const { return m_totals.ranges > 0; }
    std::uint64_t position() const { return m_pos; }

    // Ends the comparison: the positions beyond the common length (fed in full) differ. The ranges
    // are empty when they were not kept.
    ByteDiff finish(std::uint64_t left_len, std::uint64_t right_len);
    const ByteDiffTotals& totals() const { return m_totals; }

private:
    void push(std::uint64_t start, std::uint64_t end);

    bool m_keep;
    std::uint64_t m_pos = 0;
    std::uint64_t m_last_end = 0; // end of the last range, 0 when there is none
    ByteDiffTotals m_totals;
    ByteDiff m_diff;
};

} // namespace tavlo::engine
