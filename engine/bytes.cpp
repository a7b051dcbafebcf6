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

ByteDiff compare_bytes(std::string_view left, std::string_view right) {
    ByteDiff diff;
    diff.left_len = left.size();
    diff.right_len = right.size();
    const std::size_t n = std::min(left.size(), right.size());
    const std::size_t x = std::max(left.size(), right.size());
    const char* a = left.data();
    const char* b = right.data();

    std::size_t j = skip_equal(a, b, 0, n);
    while (j < n) {
        std::size_t end = skip_different(a, b, j, n);
        diff.ranges.emplace_back(j, end);
        j = skip_equal(a, b, end, n);
    }
    if (n != x) {
        if (!diff.ranges.empty() && diff.ranges.back().second == n)
            diff.ranges.back().second = x;
        else
            diff.ranges.emplace_back(n, x);
    }
    return diff;
}

} // namespace tavlo::engine
