/*
 * Hands out each changed pair's segments from a slot that is filled on first use. A reader that
 * finds the slot already published returns it without a lock. Otherwise it borrows a spare scratch
 * and builds outside the lock. Then, under build_lock, it either copies the result into chunk
 * storage and publishes it, or drops its build when another thread got there first.
 */
#include "engine/row_table.hpp"

#include "engine/segment_builder.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

namespace tavlo::engine::detail {

namespace {

constexpr std::size_t first_chunk_bytes = 16 * 1024;
constexpr std::size_t max_chunk_bytes = 4 * 1024 * 1024;

} // namespace

RowTable::RowTable() = default;

RowTable::~RowTable() {
    for (const Chunk& chunk : block_chunks)
        deallocate(chunk.data, chunk.bytes);
}

void* RowTable::allocate_block(std::size_t bytes) const {
    // Rounds up to a multiple of alignof(Segment) so that the next block stays aligned; with an
    // alignment of 8, a request of 20 bytes takes 24.
    bytes = (bytes + alignof(Segment) - 1) / alignof(Segment) * alignof(Segment);
    if (block_chunks.empty() || block_chunks.back().bytes - chunk_used < bytes) {
        // Chunks start at 16 KiB and double up to 4 MiB; a larger block gets a chunk of its own
        // size, and the previous chunk's remainder goes unused.
        const std::size_t next = block_chunks.empty()
                                     ? first_chunk_bytes
                                     : std::min(block_chunks.back().bytes * 2, max_chunk_bytes);
        const std::size_t size = std::max(next, bytes);
        void* data = allocate_zeroed(size);
        if (data == nullptr)
            throw std::bad_alloc();
        block_chunks.push_back({data, size});
        chunk_used = 0;
    }
    void* p = static_cast<char*>(block_chunks.back().data) + chunk_used;
    chunk_used += bytes;
    return p;
}

const SegmentBlock& RowTable::segments_of(const PackedRow& row) const {
    std::atomic_ref<const SegmentBlock*> slot(segments[row.segments]);
    if (const SegmentBlock* built = slot.load(std::memory_order_acquire))
        return *built;

    // Built outside the lock, so that threads asking for different rows work in parallel.
    std::unique_ptr<SegmentScratch> scratch;
    {
        const std::lock_guard lock(build_lock);
        if (!spare_scratch.empty()) {
            scratch = std::move(spare_scratch.back());
            spare_scratch.pop_back();
        }
    }
    if (!scratch)
        scratch = std::make_unique<SegmentScratch>();
    const std::size_t left_count = build_segments(left_lines->line(row.left), right_lines->line(row.right),
                                                  ignore_whitespace, ignore_case, *scratch);

    const std::lock_guard lock(build_lock);
    const std::vector<Segment>& built = scratch->out;
    // Read again under the lock, because another thread may have published this slot while the
    // segments were being built.
    const SegmentBlock* block = slot.load(std::memory_order_relaxed); // slots change only under the lock
    if (block == nullptr) {
        void* p = allocate_block(sizeof(SegmentBlock) + built.size() * sizeof(Segment));
        auto* fresh = new (p) SegmentBlock{static_cast<std::uint32_t>(left_count),
                                           static_cast<std::uint32_t>(built.size() - left_count)};
        std::uninitialized_copy(built.begin(), built.end(), reinterpret_cast<Segment*>(fresh + 1));
        // The release store pairs with the acquire load at the top, so a reader that sees the
        // pointer also sees the copied segments.
        slot.store(fresh, std::memory_order_release);
        block = fresh;
    } // else another thread stored the same segments while this one built them: this build is dropped
    spare_scratch.push_back(std::move(scratch));
    return *block;
}

} // namespace tavlo::engine::detail
