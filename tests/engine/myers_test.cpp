#include "engine/myers.hpp"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tavlo::engine {

void PrintTo(const CommonRun& run, std::ostream* os) {
    *os << "(" << run.left_start << ", " << run.right_start << ", " << run.len << ")";
}

namespace {

using Keys = std::vector<std::uint32_t>;
using Runs = std::vector<CommonRun>;

Runs diff(const Keys& a, const Keys& b) {
    Runs runs;
    myers_diff(a, b, 0, a.size(), 0, b.size(), runs);
    return runs;
}

// What every result must satisfy: runs inside the ranges, equal keys, increasing on both sides, not
// overlapping and never touching on both sides. Returns the number of common elements.
std::size_t check_runs(const Keys& a, const Keys& b, const Runs& runs, std::size_t al = 0,
                       std::size_t bl = 0) {
    std::size_t common = 0;
    std::size_t left_end = al, right_end = bl;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const CommonRun& run = runs[r];
        EXPECT_GE(run.len, 1u);
        EXPECT_GE(run.left_start, left_end);
        EXPECT_GE(run.right_start, right_end);
        if (r > 0) {
            EXPECT_FALSE(run.left_start == left_end && run.right_start == right_end)
                << "touching runs at " << r;
        }
        EXPECT_LE(run.left_start + run.len, a.size());
        EXPECT_LE(run.right_start + run.len, b.size());
        for (std::size_t i = 0;
             i < run.len && run.left_start + i < a.size() && run.right_start + i < b.size(); ++i)
            EXPECT_EQ(a[run.left_start + i], b[run.right_start + i]);
        left_end = run.left_start + run.len;
        right_end = run.right_start + run.len;
        common += run.len;
    }
    return common;
}

std::size_t lcs_length(const Keys& a, const Keys& b) {
    std::vector<std::size_t> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j)
            cur[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

struct Case {
    const char* name;
    Keys left, right;
    Runs expected;
};

TEST(MyersDiff, SmallCases) {
    const Case cases[] = {
        {"both empty", {}, {}, {}},
        {"left empty", {}, {1, 2}, {}},
        {"right empty", {1, 2}, {}, {}},
        {"equal", {4, 5, 6, 7}, {4, 5, 6, 7}, {{0, 0, 4}}},
        {"one replaced", {1, 2, 3}, {1, 9, 3}, {{0, 0, 1}, {2, 2, 1}}},
        {"swapped pair, found by the reverse pass", {1, 2}, {2, 1}, {{1, 0, 1}}},
        {"left is a prefix", {1, 2}, {1, 2, 3, 4}, {{0, 0, 2}}},
        {"left is a suffix", {3, 4}, {1, 2, 3, 4}, {{0, 2, 2}}},
        {"right is a prefix", {1, 2, 3}, {1, 2}, {{0, 0, 2}}},
        {"nothing in common", {1, 2, 3}, {4, 5}, {}},
        {"insertion in the middle", {1, 2, 3, 4}, {1, 2, 7, 3, 4}, {{0, 0, 2}, {2, 3, 2}}},
        {"deletion in the middle", {1, 2, 7, 3, 4}, {1, 2, 3, 4}, {{0, 0, 2}, {3, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Runs runs = diff(c.left, c.right);
        EXPECT_EQ(runs, c.expected);
        check_runs(c.left, c.right, runs);
    }
}

TEST(MyersDiff, SubRangesUseFullIndicesAndAppendToTheList) {
    const Keys a = {9, 1, 2, 3, 9};
    const Keys b = {8, 8, 1, 5, 3};
    Runs runs = {{0, 0, 1}};
    myers_diff(a, b, 1, 4, 2, 5, runs);
    EXPECT_EQ(runs, (Runs{{0, 0, 1}, {1, 2, 1}, {3, 4, 1}}));
}

TEST(MyersDiff, RunThatTouchesTheListsLastRunIsMerged) {
    const Keys a = {1, 2, 3};
    const Keys b = {1, 2, 3};
    Runs runs = {{0, 0, 1}};
    myers_diff(a, b, 1, 3, 1, 3, runs);
    EXPECT_EQ(runs, (Runs{{0, 0, 3}}));
}

TEST(MyersDiff, RunsFromDifferentLevelsThatTouchComeOutAsOne) {
    // The middle snake is the left's 0 against the right's last 0; the part before it ends in the common
    // suffix 1 / 1, which meets the snake on both sides.
    const Keys a = {1, 0, 1};
    const Keys b = {0, 1, 1, 0};
    const Runs runs = diff(a, b);
    check_runs(a, b, runs);
    EXPECT_EQ(runs, (Runs{{0, 2, 2}}));
}

// Random key sequences over small alphabets (many repeats), of unequal lengths: the invariants always
// hold and, below the cost limit, the common elements are as many as the longest common subsequence.
TEST(MyersDiff, MatchesLongestCommonSubsequence) {
    std::mt19937 rng(20261215);
    for (int iter = 0; iter < 3000; ++iter) {
        const std::uint32_t alphabet = 1 + rng() % 6;
        Keys a(rng() % 40), b(rng() % 40);
        for (auto& k : a)
            k = rng() % alphabet;
        if (iter % 3 == 0) { // b as an edited copy of a
            b = a;
            for (int e = rng() % 5; e > 0; --e) {
                const std::size_t at = b.empty() ? 0 : rng() % b.size();
                if (rng() % 2 && !b.empty())
                    b.erase(b.begin() + at);
                else
                    b.insert(b.begin() + at, rng() % (alphabet + 2));
            }
        } else {
            for (auto& k : b)
                k = rng() % alphabet;
        }
        SCOPED_TRACE(iter);
        const Runs runs = diff(a, b);
        EXPECT_EQ(check_runs(a, b, runs), lcs_length(a, b));
    }
}

// A workspace carried from call to call holds the buffers of earlier, larger and smaller searches; the
// results must be exactly those of a call with fresh buffers.
TEST(MyersDiff, ReusedWorkspaceGivesTheSameRuns) {
    std::mt19937 rng(31);
    MyersWorkspace workspace;
    for (int iter = 0; iter < 600; ++iter) {
        const std::size_t max_len = iter % 50 == 0 ? 4000 : 60;
        const std::uint32_t alphabet = 1 + rng() % (iter % 4 == 0 ? 200 : 5);
        Keys a(rng() % max_len), b(rng() % max_len);
        for (auto& k : a)
            k = rng() % alphabet;
        for (auto& k : b)
            k = rng() % alphabet;
        SCOPED_TRACE(iter);
        Runs reused;
        myers_diff(a, b, 0, a.size(), 0, b.size(), reused, workspace);
        EXPECT_EQ(reused, diff(a, b));
    }
}

// The short path must give exactly the runs of the general one: the same snakes, the same tie-breaks,
// the same cut-off, not merely an equally long common subsequence. Pairs of every shape a line pair
// takes: random over small alphabets, edited copies, one side empty or contained in the other, ranges
// inside longer sequences, and large unrelated middles on which the cost limit binds. The short path
// steps its diagonals one at a time or, where the processor can, eight at a time: both ways are held
// against the general path.
class MyersShortPath : public ::testing::TestWithParam<bool> {};

TEST_P(MyersShortPath, GivesTheRunsOfTheGeneralPath) {
    std::mt19937 rng(20261216);
    MyersWorkspace short_space, general_space;
    detail::use_vector_steps(short_space, GetParam());
    auto random_keys = [&rng](std::size_t len, std::uint32_t alphabet) {
        Keys keys(len);
        for (auto& k : keys)
            k = rng() % alphabet;
        return keys;
    };
    for (int iter = 0; iter < 20000; ++iter) {
        const std::size_t max_len = iter % 500 == 0 ? 3000 : iter % 7 == 0 ? 200 : 40;
        const std::uint32_t alphabet = 1 + rng() % (iter % 5 == 0 ? 100 : 8);
        Keys a = random_keys(rng() % max_len, alphabet);
        Keys b;
        switch (iter % 4) {
        case 0: // an edited copy
            b = a;
            for (int e = rng() % 6; e > 0; --e) {
                const std::size_t at = b.empty() ? 0 : rng() % b.size();
                if (rng() % 2 && !b.empty())
                    b.erase(b.begin() + at);
                else
                    b.insert(b.begin() + at, rng() % (alphabet + 2));
            }
            break;
        case 1: // a piece of the other, or empty
            if (!a.empty()) {
                const std::size_t from = rng() % a.size();
                b.assign(a.begin() + from, a.begin() + from + rng() % (a.size() - from + 1));
            }
            if (rng() % 2)
                std::swap(a, b);
            break;
        default:
            b = random_keys(rng() % max_len, alphabet);
        }
        // Sub-ranges of the sequences, reported with full indices.
        const std::size_t al = a.empty() || iter % 3 ? 0 : rng() % a.size();
        const std::size_t bl = b.empty() || iter % 3 ? 0 : rng() % b.size();
        const std::size_t ah = al + rng() % (a.size() - al + 1), bh = bl + rng() % (b.size() - bl + 1);
        const std::size_t ahi = iter % 3 ? a.size() : ah, bhi = iter % 3 ? b.size() : bh;
        SCOPED_TRACE(iter);
        Runs fast, general;
        detail::myers_diff_short(a, b, al, ahi, bl, bhi, fast, short_space);
        detail::myers_diff_general(a, b, al, ahi, bl, bhi, general, general_space);
        ASSERT_EQ(fast, general);
    }
    // Unrelated middles of up to the short path's limit, where the search is cut short.
    for (const std::size_t each :
         {std::size_t{3162}, std::size_t{3163}, std::size_t{5000}, std::size_t{8192}}) {
        Keys a = random_keys(each, 1 << 20);
        Keys b = random_keys(each, 1 << 20);
        b[each / 2] = a[each / 3];
        b[each / 4] = a[each / 4];
        SCOPED_TRACE(each);
        Runs fast, general;
        detail::myers_diff_short(a, b, 0, a.size(), 0, b.size(), fast, short_space);
        detail::myers_diff_general(a, b, 0, a.size(), 0, b.size(), general, general_space);
        EXPECT_EQ(fast, general);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, MyersShortPath, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "EightDiagonalsAtOnce" : "OneDiagonalAtATime";
                         });

// Every pair of sequences of up to five elements over three keys: the middles whose equal pairs all lie
// on one chain (or that share none) are settled without a search, and each must get the runs the search
// gives; the rest, with crossing or repeated pairs, still go through it.
TEST(MyersSmallMiddles, EveryPairOverThreeKeysGivesTheRunsOfTheGeneralPath) {
    std::vector<Keys> all = {{}};
    for (std::size_t from = 0; all.back().size() < 5;) {
        const std::size_t to = all.size();
        for (std::size_t i = from; i < to; ++i)
            for (std::uint32_t key = 0; key < 3; ++key) {
                Keys longer = all[i];
                longer.push_back(key);
                all.push_back(longer);
            }
        from = to;
    }
    ASSERT_EQ(all.size(), 364u);
    MyersWorkspace short_space, general_space;
    for (const Keys& a : all)
        for (const Keys& b : all) {
            Runs fast, general;
            detail::myers_diff_short(a, b, 0, a.size(), 0, b.size(), fast, short_space);
            detail::myers_diff_general(a, b, 0, a.size(), 0, b.size(), general, general_space);
            ASSERT_EQ(fast, general) << ::testing::PrintToString(a) << " against "
                                     << ::testing::PrintToString(b);
        }
}

TEST(MyersDiff, LongerSequencesMatchLongestCommonSubsequence) {
    std::mt19937 rng(7);
    for (int iter = 0; iter < 20; ++iter) {
        Keys a(500 + rng() % 1500), b(500 + rng() % 1500);
        for (auto& k : a)
            k = rng() % 30;
        for (auto& k : b)
            k = rng() % 30;
        SCOPED_TRACE(iter);
        EXPECT_EQ(check_runs(a, b, diff(a, b)), lcs_length(a, b));
    }
}

// Two sequences of distinct keys that share only the element in the middle. Finding it takes about
// (n + m) / 2 edit steps: within the limit up to n + m = 6,324, beyond it from 6,326 on.
TEST(MyersDiff, CostLimitBindsOnlyOnLargeMiddles) {
    struct Size {
        std::size_t each;
        bool found;
    };
    for (const Size size : {Size{1000, true}, Size{3162, true}, Size{3163, false}, Size{5000, false}}) {
        Keys a(size.each), b(size.each);
        for (std::size_t i = 0; i < size.each; ++i) {
            a[i] = static_cast<std::uint32_t>(i);
            b[i] = static_cast<std::uint32_t>(i + size.each);
        }
        const std::size_t mid = size.each / 2;
        b[mid] = a[mid];
        SCOPED_TRACE(size.each);
        const Runs runs = diff(a, b);
        check_runs(a, b, runs);
        EXPECT_EQ(runs.size(), size.found ? 1u : 0u);
        if (size.found) {
            EXPECT_EQ(runs[0], (CommonRun{mid, mid, 1}));
        }
    }
}

TEST(MyersDiff, HugeInputsCapTheSearchButKeepCommonParts) {
    const std::size_t n = 10'000'001;
    Keys a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = static_cast<std::uint32_t>(i);
        b[i] = static_cast<std::uint32_t>(i + n);
    }
    EXPECT_TRUE(diff(a, b).empty());

    // Equal but for a few replaced elements: every common part is still found.
    b = a;
    for (std::size_t at : {std::size_t{12}, n / 3, n / 2, n - 5})
        b[at] = 0xFFFFFFF0;
    const Runs runs = diff(a, b);
    EXPECT_EQ(check_runs(a, b, runs), n - 4);
    EXPECT_EQ(runs.size(), 5u);
}

} // namespace
} // namespace tavlo::engine
