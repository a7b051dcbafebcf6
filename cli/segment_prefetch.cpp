#include "cli/segment_prefetch.hpp"

#include "sys/check.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <system_error>

namespace tavlo::cli {

namespace {

constexpr unsigned s_max_workers = 16;
// Chunks in flight per worker: enough that a worker rarely waits for the writer to free a slot.
constexpr std::size_t s_slots_per_worker = 3;

} // namespace

SegmentPrefetch::SegmentPrefetch(const engine::DiffRows& rows,
                                 std::vector<std::pair<std::size_t, std::size_t>> ranges,
                                 const engine::ThreadStarter& start)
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
    // A single core gains nothing from a worker: the writer builds the segments itself then.
    if (cores < 2 || m_chunk_count < 2) {
        m_chunk_count = 0;
        return;
    }
    m_done = std::make_unique<std::atomic<bool>[]>(m_chunk_count);
    const std::size_t workers = std::min<std::size_t>({cores, s_max_workers, m_chunk_count});
    m_slots.resize(std::min(m_chunk_count, workers * s_slots_per_worker));
    m_turns = std::make_unique<std::atomic<std::size_t>[]>(m_slots.size());
    for (std::size_t s = 0; s < m_slots.size(); ++s)
        m_turns[s].store(s, std::memory_order_relaxed);
    m_workers.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        std::function<void()> body = [this] { work(); };
        try {
            m_workers.push_back(start ? start(std::move(body)) : std::thread(std::move(body)));
        } catch (const std::system_error&) {
            // A process or memory limit: the next start would be refused too. The workers that run take
            // every chunk between them.
            break;
        }
    }
    if (m_workers.empty())
        m_chunk_count = 0;
}

SegmentPrefetch::~SegmentPrefetch() {
    m_stop.store(true, std::memory_order_relaxed);
    release_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void SegmentPrefetch::release_all() {
    for (std::size_t s = 0; s < m_slots.size(); ++s) {
        m_turns[s].store(static_cast<std::size_t>(-1), std::memory_order_release);
        m_turns[s].notify_all();
    }
}

RowSegments SegmentPrefetch::segments(std::size_t nth, std::size_t row) {
    const std::size_t chunk = nth / s_chunk_rows;
    if (chunk >= m_chunk_count) {
        m_own.build(m_rows, row);
        return {m_own.left(), m_own.right()};
    }
    if (chunk != m_current)
        move_to_chunk(chunk);
    const Slot& slot = m_slots[chunk % m_slots.size()];
    const Slot::Row& entry = slot.rows[nth - chunk * s_chunk_rows];
    if (entry.left == Slot::too_long) {
        m_own.build(m_rows, row);
        return {m_own.left(), m_own.right()};
    }
    const std::uint32_t* sizes = slot.sizes.data() + entry.first;
    unpack(m_rows.left(row, engine::WithSegments::No)->text, sizes, entry.left, m_left);
    unpack(m_rows.right(row, engine::WithSegments::No)->text, sizes + entry.left, entry.right, m_right);
    return {m_left, m_right};
}

void SegmentPrefetch::unpack(std::string_view line, const std::uint32_t* sizes, std::size_t count,
                             std::vector<engine::Segment>& out) {
    out.resize(count);
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = sizes[i] >> 1;
        out[i] = {line.substr(at, size), (sizes[i] & 1) != 0};
        at += size;
    }
    TAVLO_CHECK(at == line.size(), "a row's segments do not cover its line");
}

bool SegmentPrefetch::pack(std::span<const engine::Segment> segments, std::vector<std::uint32_t>& out) {
    for (const engine::Segment& segment : segments) {
        if (segment.text.size() > std::numeric_limits<std::uint32_t>::max() / 2)
            return false;
        out.push_back(static_cast<std::uint32_t>(segment.text.size() << 1) | (segment.changed ? 1u : 0u));
    }
    return true;
}

void SegmentPrefetch::move_to_chunk(std::size_t chunk) {
    // The writer walks in order, so every chunk before this one is done with, and its slot goes to the
    // chunk that comes round to it next, which wakes only the worker on that one. A chunk the writer
    // skipped (no changed row in it) may still be in a worker's hands: its slot waits until it is built.
    for (; m_freed < chunk; ++m_freed) {
        m_done[m_freed].wait(false, std::memory_order_acquire);
        std::atomic<std::size_t>& turn = m_turns[m_freed % m_slots.size()];
        turn.store(m_freed + m_slots.size(), std::memory_order_release);
        turn.notify_all();
    }
    m_current = chunk;
    m_done[chunk].wait(false, std::memory_order_acquire);
}

void SegmentPrefetch::work() {
    engine::RowSegmentBuilder builder;
    for (;;) {
        const std::size_t chunk = m_next.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= m_chunk_count)
            return;
        std::atomic<std::size_t>& turn = m_turns[chunk % m_slots.size()];
        for (std::size_t now = turn.load(std::memory_order_acquire); now < chunk;
             now = turn.load(std::memory_order_acquire))
            turn.wait(now, std::memory_order_acquire);
        // A writer that stopped early (nobody reads, or an exception on its thread) waits for nothing.
        if (!m_stop.load(std::memory_order_relaxed))
            build_chunk(chunk, m_slots[chunk % m_slots.size()], builder);
        m_done[chunk].store(true, std::memory_order_release);
        m_done[chunk].notify_all();
    }
}

void SegmentPrefetch::build_chunk(std::size_t chunk, Slot& slot, engine::RowSegmentBuilder& builder) {
    slot.rows.assign(s_chunk_rows, Slot::Row{});
    slot.sizes.clear();
    const std::size_t chunk_first = chunk * s_chunk_rows;
    std::size_t nth = chunk_first;
    const std::size_t last = nth + s_chunk_rows;
    auto range = std::upper_bound(m_range_first.begin(), m_range_first.end(), nth) - 1;
    std::size_t r = static_cast<std::size_t>(range - m_range_first.begin());
    while (nth < last && r < m_ranges.size()) {
        const auto [start, end] = m_ranges[r];
        const std::size_t first_row = start + (nth - m_range_first[r]);
        const std::size_t stop = std::min(end, first_row + (last - nth));
        for (std::size_t i = first_row; i < stop; ++i) {
            if (m_rows.kind(i) != engine::RowKind::Changed)
                continue;
            Slot::Row& entry = slot.rows[nth + (i - first_row) - chunk_first];
            const std::size_t first = slot.sizes.size();
            builder.build(m_rows, i);
            if (!pack(builder.left(), slot.sizes) || !pack(builder.right(), slot.sizes)) {
                slot.sizes.resize(first);
                entry.left = Slot::too_long;
                continue;
            }
            entry.first = static_cast<std::uint32_t>(first);
            entry.left = static_cast<std::uint32_t>(builder.left().size());
            entry.right = static_cast<std::uint32_t>(builder.right().size());
        }
        nth += stop - first_row;
        ++r;
    }
}

} // namespace tavlo::cli
