/*
 * Tests the byte comparison in three layers: a table of hand-picked cases, random pairs checked
 * against a plain byte-by-byte walk, and the same random pairs fed piece by piece to ByteComparer,
 * which must reproduce the whole result. Ranges are half-open byte offsets into the longer input.
 * When the lengths differ, the tail past the shorter input is one more range. That tail is joined
 * to the last inner range when that range ends exactly at the common end.
 */
#include "engine/bytes.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tavlo::engine {
namespace {

using Ranges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Builds a string from raw byte values, so values such as 0xFF can be written as numbers and
// narrowed to char.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

TEST(CompareBytes, Cases) {
    std::string sixteen(16, 'a');
    std::string sixteen_b = sixteen;
    sixteen_b[8] = 'b';
    struct Case {
        const char* what;
        std::string left, right;
        Ranges ranges;
    };
    // "reaches the common end": bytes 1 and 2 differ, giving [1,3), which touches the common end
    // 3, so the tail stretches it to [1,4). "separate tail range": byte 2 is equal, so [1,2) and
    // the tail [3,4) stay apart.
    const Case cases[] = {
        {"both empty", "", "", {}},
        {"equal", "same bytes, longer than eight", "same bytes, longer than eight", {}},
        {"empty left", "", "12345", {{0, 5}}},
        {"empty right", "12345", "", {{0, 5}}},
        {"one byte inside", bytes({0, 1, 2}), bytes({0, 0xFF, 2}), {{1, 2}}},
        {"reaches the common end, extended", bytes({0, 1, 2, 3}), bytes({0, 0xFF, 0xFF}), {{1, 4}}},
        {"separate tail range", bytes({0, 1, 2, 3}), bytes({0, 0xFF, 2}), {{1, 2}, {3, 4}}},
        {"equal prefix, longer right", "abc", "abcdef", {{3, 6}}},
        {"byte 8 of sixteen", sixteen, sixteen_b, {{8, 9}}},
        {"all different", std::string(40, 'x'), std::string(40, 'y'), {{0, 40}}},
        {"all different, then longer", std::string(40, 'x'), std::string(41, 'y'), {{0, 41}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteDiff diff = compare_bytes(c.left, c.right);
        EXPECT_EQ(diff.ranges, c.ranges);
        EXPECT_EQ(diff.left_len, c.left.size());
        EXPECT_EQ(diff.right_len, c.right.size());
    }
}

// The plain byte-by-byte walk the word steps must agree with.
Ranges reference(const std::string& a, const std::string& b) {
    Ranges ranges;
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t j = 0; j < n; ++j) {
        if (a[j] == b[j])
            continue;
        // A differing byte right after the last range extends it, so adjacent differences form one
        // range rather than one per byte.
        if (!ranges.empty() && ranges.back().second == j)
            ranges.back().second = j + 1;
        else
            ranges.emplace_back(j, j + 1);
    }
    std::size_t x = std::max(a.size(), b.size());
    // Unequal lengths: the stretch from the shorter end n to the longer end x differs as a whole.
    // Example: "abc" against "abcdef" has no inner difference, so the result is the single range
    // [3,6).
    if (n != x) {
        if (!ranges.empty() && ranges.back().second == n)
            ranges.back().second = x;
        else
            ranges.emplace_back(n, x);
    }
    return ranges;
}

// A random pair whose differences come in clusters of varying length, so that runs cross word and
// block borders, with few byte values so that equal bytes lie inside differing runs.
std::pair<std::string, std::string> random_pair(std::mt19937& rng) {
    // Lengths run from 0 to 199, and bytes take only the values 0 to 3. So a rewritten byte keeps
    // its old value one time in four, leaving equal bytes inside differing clusters.
    std::size_t len = rng() % 200;
    std::string left(len, '\0');
    for (auto& c : left)
        c = static_cast<char>(rng() % 4);
    std::string right = left;
    int clusters = static_cast<int>(rng() % 6);
    for (int k = 0; k < clusters && !right.empty(); ++k) {
        std::size_t at = rng() % right.size();
        std::size_t run = 1 + rng() % 40;
        for (std::size_t i = at; i < std::min(right.size(), at + run); ++i)
            right[i] = static_cast<char>(rng() % 4);
    }
    // About one pair in three gets a new right length from 0 to 219. This makes the right side
    // shorter or longer than the left, and exercises the tail range from both directions.
    if (rng() % 3 == 0)
        right.resize(rng() % 220, '\x02');
    return {left, right};
}

TEST(CompareBytes, AgreesWithByteByByteWalk) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        const auto [left, right] = random_pair(rng);
        SCOPED_TRACE(round);
        ASSERT_EQ(compare_bytes(left, right).ranges, reference(left, right));
    }
}

TEST(ByteComparer, PiecesOfAnySizeGiveTheWholeComparison) {
    std::mt19937 rng(777);
    for (int round = 0; round < 1000; ++round) {
        const auto [left, right] = random_pair(rng);
        const ByteDiff whole = compare_bytes(left, right);
        std::uint64_t bytes = 0;
        for (const auto& [s, e] : whole.ranges)
            bytes += e - s;
        const std::size_t common = std::min(left.size(), right.size());
        // With keep false the comparer gives no ranges, but its totals must still count what the
        // full comparison finds.
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(testing::Message() << "round " << round << (keep ? ", ranges" : ", totals"));
            ByteComparer comparer(keep);
            // Only the common prefix is fed, in pieces of 1 to 24 bytes, so runs are cut at
            // arbitrary places. The full lengths go to finish, which must add the tail range
            // itself.
            for (std::size_t pos = 0; pos < common;) {
                const std::size_t piece = std::min<std::size_t>(1 + rng() % 24, common - pos);
                comparer.add(std::string_view(left).substr(pos, piece),
                             std::string_view(right).substr(pos, piece));
                pos += piece;
            }
            const ByteDiff diff = comparer.finish(left.size(), right.size());
            EXPECT_EQ(diff.ranges, keep ? whole.ranges : Ranges{});
            EXPECT_EQ(diff.left_len, left.size());
            EXPECT_EQ(diff.right_len, right.size());
            // The totals give the number of ranges, the number of differing bytes summed over
            // them, and the offset of the first difference. They must match even when the ranges
            // are not kept.
            EXPECT_EQ(comparer.totals().ranges, whole.ranges.size());
            EXPECT_EQ(comparer.totals().bytes, bytes);
            if (!whole.ranges.empty()) {
                EXPECT_EQ(comparer.totals().first_difference, whole.ranges.front().first);
            }
        }
    }
}

} // namespace
} // namespace tavlo::engine
