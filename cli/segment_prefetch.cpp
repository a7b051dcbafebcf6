#include "cli/segment_prefetch.hpp"

#include <algorithm>

namespace tavlo::cli {

namespace {

constexpr unsigned s_max_workers = 16;

} // namespace

SegmentPrefetch::SegmentPrefetch(const engine::DiffRows& rows,
                                 std::vector<std::pair<std::size_t, std::size_t>> ranges)
    : m_rows(rows)
    , m_ranges(std::move(ranges)) {
    std::size_t shown = 0;
    m_range_first.reserve(m_ranges.size());
    for (const auto& [start, end] : m_ranges) {
        m_range_first.push_back(shown);
        shown += end - start;
    }
    m_chunk_count = (shown + s_chunk_rows - 1) / s_chunk_rows;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // A single core gains nothing from a worker: the writer's own fetches build the segments then.
    if (cores < 2 || m_chunk_count < 2) {
        m_chunk_count = 0;
        return;
    }
    m_done = std::make_unique<std::atomic<bool>[]>(m_chunk_count);
    const std::size_t workers = std::min<std::size_t>({cores, s_max_workers, m_chunk_count});
    m_workers.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w)
        m_workers.emplace_back([this] { work(); });
}

SegmentPrefetch::~SegmentPrefetch() {
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& worker : m_workers)
        worker.join();
}

void SegmentPrefetch::wait_chunk(std::size_t chunk) {
    m_last_waited = chunk;
    m_done[chunk].wait(false, std::memory_order_acquire);
}

void SegmentPrefetch::work() {
    for (;;) {
        const std::size_t chunk = m_next.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= m_chunk_count)
            return;
        // A writer that stopped early (an exception on its thread) must not wait for the rest.
        if (!m_stop.load(std::memory_order_relaxed))
            build_chunk(chunk);
        m_done[chunk].store(true, std::memory_order_release);
        m_done[chunk].notify_all();
    }
}

void SegmentPrefetch::build_chunk(std::size_t chunk) {
    std::size_t nth = chunk * s_chunk_rows;
    const std::size_t last = nth + s_chunk_rows;
    auto range = std::upper_bound(m_range_first.begin(), m_range_first.end(), nth) - 1;
    std::size_t r = static_cast<std::size_t>(range - m_range_first.begin());
    while (nth < last && r < m_ranges.size()) {
        const auto [start, end] = m_ranges[r];
        const std::size_t first_row = start + (nth - m_range_first[r]);
        const std::size_t stop = std::min(end, first_row + (last - nth));
        for (std::size_t i = first_row; i < stop; ++i) {
            // Fetching the left side builds the pair's segments for both sides.
            if (m_rows.kind(i) == engine::RowKind::Changed)
                (void)m_rows.left(i, engine::WithSegments::Yes);
        }
        nth += stop - first_row;
        ++r;
    }
}

} // namespace tavlo::cli
