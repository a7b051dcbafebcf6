#pragma once

// Builds the segments of the changed rows a coloured report is about to show on worker threads, in
// chunks of rows, ahead of the writer that walks the same rows in order. The row table allows any
// number of concurrent lazy builds; the writer only waits for a chunk that a worker is still on.

#include "engine/compare.hpp"

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace tavlo::cli {

class SegmentPrefetch {
public:
    // `ranges` are the [start, end) row ranges the writer shows, in order.
    SegmentPrefetch(const engine::DiffRows& rows, std::vector<std::pair<std::size_t, std::size_t>> ranges);
    SegmentPrefetch(const SegmentPrefetch&) = delete;
    SegmentPrefetch& operator=(const SegmentPrefetch&) = delete;
    ~SegmentPrefetch();

    // Waits until the segments of the n-th shown row (counted over all ranges from 0) are built, or
    // until no worker will build them (then the writer's own fetch builds them).
    void wait_for(std::size_t nth) {
        const std::size_t chunk = nth / s_chunk_rows;
        if (chunk < m_chunk_count && chunk != m_last_waited)
            wait_chunk(chunk);
    }

    static constexpr std::size_t s_chunk_rows = 512;

private:
    void wait_chunk(std::size_t chunk);
    void work();
    void build_chunk(std::size_t chunk);

    const engine::DiffRows& m_rows;
    std::vector<std::pair<std::size_t, std::size_t>> m_ranges;
    // First shown-row number of each range, for mapping a chunk back to rows.
    std::vector<std::size_t> m_range_first;
    std::size_t m_chunk_count = 0;
    std::size_t m_last_waited = static_cast<std::size_t>(-1);
    std::atomic<std::size_t> m_next{0};
    std::unique_ptr<std::atomic<bool>[]> m_done;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_workers;
};

} // namespace tavlo::cli
