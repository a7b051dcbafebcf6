#include "cli/segment_prefetch.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace tavlo::cli {
namespace {

using engine::RowKind;
using engine::Segment;

std::vector<Segment> list(std::span<const Segment> segments) {
    return {segments.begin(), segments.end()};
}

// The prefetch's segments of changed row i, the nth shown, against the ones the comparison's table gives.
void expect_table_segments(SegmentPrefetch& prefetch, const engine::DiffRows& rows, std::size_t nth,
                           std::size_t i) {
    const RowSegments got = prefetch.segments(nth, i);
    const engine::DiffRow row = rows[i];
    ASSERT_EQ(list(got.left), list(*row.left->segments)) << "row " << i;
    ASSERT_EQ(list(got.right), list(*row.right->segments)) << "row " << i;
}

// Many more chunks than the ring has slots, shown rows in several ranges with rows left out between
// them, and unchanged rows among the changed ones: every changed row the writer asks for, in order, gets
// the segments the comparison's own table gives it.
TEST(SegmentPrefetch, HandsOutTheTablesSegmentsForEveryShownRow) {
    std::mt19937 rng(11);
    const std::vector<std::string> words = {"a", "b", "c", " ", "x", "\t", "ab", "\u00E9"};
    auto random_line = [&] {
        std::string line;
        for (int i = rng() % 10; i > 0; --i)
            line += words[rng() % words.size()];
        return line;
    };
    std::vector<std::string> l(60'000), r(60'000);
    for (std::size_t i = 0; i < l.size(); ++i) {
        l[i] = i % 5 == 0 ? "same " + std::to_string(i) : random_line();
        r[i] = i % 5 == 0 ? "same " + std::to_string(i) : random_line();
    }
    const engine::TextDiff diff = engine::compare_lines(engine::Lines(l), engine::Lines(r), false, false);
    const engine::DiffRows& rows = diff.rows;
    ASSERT_GT(diff.changed, 20'000u);

    const std::vector<std::vector<std::pair<std::size_t, std::size_t>>> layouts = {
        {{0, rows.size()}},
        {{0, 3}, {700, 9'000}, {9'001, 9'002}, {20'000, rows.size()}},
    };
    // Threads as the system grants them: all that are asked for, one and then no more, none at all.
    auto granting = [](int threads) -> engine::ThreadStarter {
        if (threads < 0)
            return {};
        return [threads](std::function<void()> body) mutable {
            if (threads-- == 0)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        };
    };
    for (const int threads : {-1, 1, 0})
        for (const auto& ranges : layouts) {
            SCOPED_TRACE(testing::Message() << threads << " threads granted, " << ranges.size() << " ranges");
            SegmentPrefetch prefetch(rows, ranges, granting(threads));
            std::size_t nth = 0, checked = 0;
            for (const auto& [start, end] : ranges) {
                for (std::size_t i = start; i < end; ++i, ++nth) {
                    if (rows.kind(i) != RowKind::Changed)
                        continue;
                    ASSERT_NO_FATAL_FAILURE(expect_table_segments(prefetch, rows, nth, i));
                    ++checked;
                }
            }
            EXPECT_GT(checked, 10'000u);
        }
}

// Long stretches of unchanged rows among the shown ones: whole chunks the writer never asks for, whose
// slots come round again for later chunks. A slot may only be handed on once the worker on the skipped
// chunk is done with it (the thread sanitizer sees the two workers write the slot otherwise).
TEST(SegmentPrefetch, ChunksWithoutChangedRowsFreeTheirSlotsOnlyWhenBuilt) {
    // Three chunks of equal lines, then a changed one, twenty times: sixty chunks, forty never asked for.
    std::vector<std::string> l, r;
    for (std::size_t i = 0; i < 20; ++i) {
        for (std::size_t j = 0; j < 3 * SegmentPrefetch::s_chunk_rows - 1; ++j) {
            l.push_back(std::to_string(i) + " " + std::to_string(j));
            r.push_back(l.back());
        }
        l.push_back("left " + std::to_string(i));
        r.push_back("right " + std::to_string(i));
    }
    const engine::TextDiff diff = engine::compare_lines(engine::Lines(l), engine::Lines(r), false, false);
    const engine::DiffRows& rows = diff.rows;
    SegmentPrefetch prefetch(rows, {{0, rows.size()}});
    std::size_t checked = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows.kind(i) != RowKind::Changed)
            continue;
        ASSERT_NO_FATAL_FAILURE(expect_table_segments(prefetch, rows, i, i));
        ++checked;
    }
    EXPECT_EQ(checked, 20u);
}

// A writer that stops after a few rows (nobody reads any more) must not leave workers waiting for
// slots it will never free: the prefetch ends when it goes.
TEST(SegmentPrefetch, WriterThatStopsEarlyEndsTheWorkers) {
    std::vector<std::string> l(40'000), r(40'000);
    for (std::size_t i = 0; i < l.size(); ++i) {
        l[i] = "left " + std::to_string(i);
        r[i] = "right " + std::to_string(i * 7);
    }
    const engine::TextDiff diff = engine::compare_lines(engine::Lines(l), engine::Lines(r), false, false);
    ASSERT_EQ(diff.changed, l.size());
    for (const std::size_t stop_after : {std::size_t{0}, std::size_t{1}, std::size_t{3000}}) {
        SegmentPrefetch prefetch(diff.rows, {{0, diff.rows.size()}});
        for (std::size_t i = 0; i < stop_after; ++i)
            EXPECT_FALSE(prefetch.segments(i, i).left.empty());
    }
}

} // namespace
} // namespace tavlo::cli
