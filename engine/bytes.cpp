#include "engine/bytes.hpp"

#include <algorithm>
#include <cstring>

namespace tavlo::engine {

namespace {

constexpr std::uint64_t s_low_bits = 0x0101010101010101ull;
constexpr std::uint64_t s_high_bits = 0x8080808080808080ull;

std::uint64_t load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Whether any of the eight bytes of the word is zero (exact, not only a hint).
bool has_zero_byte(std::uint64_t word) {
    return ((word - s_low_bits) & ~word & s_high_bits) != 0;
}

// The first position at or after j where the buffers differ, or n. Equal stretches go 32 bytes a step,
// then 8; only the last few bytes before a difference are compared one by one.
std::size_t skip_equal(const char* a, const char* b, std::size_t j, std::size_t n) {
    while (j + 32 <= n) {
        std::uint64_t x = (load(a + j) ^ load(b + j)) | (load(a + j + 8) ^ load(b + j + 8)) |
                          (load(a + j + 16) ^ load(b + j + 16)) | (load(a + j + 24) ^ load(b + j + 24));
        if (x != 0)
            break;
        j += 32;
    }
    while (j + 8 <= n && load(a + j) == load(b + j))
        j += 8;
    while (j < n && a[j] == b[j])
        ++j;
    return j;
}

// The first position at or after j where the buffers are equal, or n. Words whose bytes all differ
// (no zero byte in their XOR) go 8 at a time.
std::size_t skip_different(const char* a, const char* b, std::size_t j, std::size_t n) {
    while (j + 8 <= n && !has_zero_byte(load(a + j) ^ load(b + j)))
        j += 8;
    while (j < n && a[j] != b[j])
        ++j;
    return j;
}

} // namespace

void ByteComparer::push(std::uint64_t start, std::uint64_t end) {
    m_totals.bytes += end - start;
    // Ranges are maximal inside a piece; one that ends at a piece's end may go on in the next one.
    if (m_totals.ranges > 0 && m_last_end == start) {
        if (m_keep)
            m_diff.ranges.back().second = end;
        m_last_end = end;
        return;
    }
    if (m_totals.ranges == 0)
        m_totals.first_difference = start;
    ++m_totals.ranges;
    m_last_end = end;
    if (m_keep)
        m_diff.ranges.emplace_back(start, end);
}

void ByteComparer::add(std::string_view left, std::string_view right) {
    const std::size_t n = std::min(left.size(), right.size());
    const char* a = left.data();
    const char* b = right.data();
    std::size_t j = skip_equal(a, b, 0, n);
    while (j < n) {
        const std::size_t end = skip_different(a, b, j, n);
        push(m_pos + j, m_pos + end);
        j = skip_equal(a, b, end, n);
    }
    m_pos += n;
}

ByteDiff ByteComparer::finish(std::uint64_t left_len, std::uint64_t right_len) {
    const std::uint64_t longest = std::max(left_len, right_len);
    // The positions on one side only form one range, or extend the last one when it reaches them.
    if (m_pos != longest)
        push(m_pos, longest);
    m_diff.left_len = left_len;
    m_diff.right_len = right_len;
    return std::move(m_diff);
}

ByteDiff compare_bytes(std::string_view left, std::string_view right) {
    ByteComparer comparer;
    const std::size_t n = std::min(left.size(), right.size());
    comparer.add(left.substr(0, n), right.substr(0, n));
    return comparer.finish(left.size(), right.size());
}

} // namespace tavlo::engine
