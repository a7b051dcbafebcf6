#pragma once

// Builds the segments of the changed rows a coloured report is about to show on worker threads, in
// chunks of rows, ahead of the writer that walks the same rows in order. Each worker builds into a
// chunk slot of its own, outside the comparison's shared table, so the workers take no lock and no
// segment outlives the writer's pass over its row. The slots form a ring: a worker waits before it
// would overwrite a chunk the writer has not finished with.

#include "engine/compare.hpp"
#include "engine/row_segments.hpp"
#include "engine/work_pool.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tavlo::cli {

// The segments of one changed row, both sides.
struct RowSegments {
    std::span<const engine::Segment> left;
    std::span<const engine::Segment> right;
};

class SegmentPrefetch {
public:
    // `ranges` are the [start, end) row ranges the writer shows, in order. Workers are started with
    // `start` (empty: std::thread); as many as the system grants do the work, and without any the writer
    // builds each row itself.
    SegmentPrefetch(const engine::DiffRows& rows, std::vector<std::pair<std::size_t, std::size_t>> ranges,
                    const engine::ThreadStarter& start = {});
    SegmentPrefetch(const SegmentPrefetch&) = delete;
    SegmentPrefetch& operator=(const SegmentPrefetch&) = delete;
    ~SegmentPrefetch();

    // The segments of `row`, a Changed row and the n-th shown row (counted over all ranges from 0).
    // Calls come in increasing order of nth; the spans stay valid until the next call.
    RowSegments segments(std::size_t nth, std::size_t row);

    static constexpr std::size_t s_chunk_rows = 512;

private:
    // The segments of one chunk's rows; a row that is not Changed has none. A side's segments tile its
    // line in order, so each is kept as its size and whether it is changed, one word (size * 2 + changed),
    // and the writer lays them back onto the line: a sixth of the bytes that cross from the worker's
    // core to the writer's.
    struct Slot {
        struct Row {
            std::uint32_t first = 0; // index of its first word in `sizes`
            std::uint32_t left = 0;
            std::uint32_t right = 0;
        };
        // `left` of a row whose segment sizes do not fit a word: the writer builds that one itself.
        static constexpr std::uint32_t too_long = 0xFFFFFFFF;
        std::vector<Row> rows;
        std::vector<std::uint32_t> sizes;
    };

    void work();
    void build_chunk(std::size_t chunk, Slot& slot, engine::RowSegmentBuilder& builder);
    void move_to_chunk(std::size_t chunk);
    // One side's segments as words, appended to `out`; false (and `out` partly appended) when a size does
    // not fit.
    static bool pack(std::span<const engine::Segment> segments, std::vector<std::uint32_t>& out);
    static void unpack(std::string_view line, const std::uint32_t* sizes, std::size_t count,
                       std::vector<engine::Segment>& out);
    void release_all();

    const engine::DiffRows& m_rows;
    std::vector<std::pair<std::size_t, std::size_t>> m_ranges;
    // First shown-row number of each range, for mapping a chunk back to rows.
    std::vector<std::size_t> m_range_first;
    std::size_t m_chunk_count = 0;
    std::vector<Slot> m_slots;
    std::size_t m_current = static_cast<std::size_t>(-1); // the chunk the writer is on
    std::atomic<std::size_t> m_next{0};                   // the next chunk for a worker to take
    // Of each slot, the chunk that may fill it now: chunk c fills slot c % m_slots.size() once that
    // slot's turn has come to c (all ones: every turn has come, the writer is gone).
    std::unique_ptr<std::atomic<std::size_t>[]> m_turns;
    std::size_t m_freed = 0; // the writer has handed on the slots of the chunks below this one
    std::unique_ptr<std::atomic<bool>[]> m_done;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_workers;
    // Without workers (one core, a report of one chunk, or no thread granted) the writer builds each row
    // itself.
    engine::RowSegmentBuilder m_own;
    // The segments of the row the writer is on, laid back onto its lines.
    std::vector<engine::Segment> m_left, m_right;
};

} // namespace tavlo::cli
