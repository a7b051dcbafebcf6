#pragma once

#include "engine/big_array.hpp"
#include "engine/compare.hpp"
#include "engine/textfile.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace tavlo::engine::detail {

struct SegmentScratch; // segment_builder.hpp

// The segments of one changed pair in one allocation: the left side's, then the right side's.
struct SegmentBlock {
    std::uint32_t left_count = 0;
    std::uint32_t right_count = 0;

    const Segment* data() const { return reinterpret_cast<const Segment*>(this + 1); }
    std::span<const Segment> left() const { return {data(), left_count}; }
    std::span<const Segment> right() const { return {data() + left_count, right_count}; }
};
static_assert(sizeof(SegmentBlock) % alignof(Segment) == 0);

// The shared table behind the rows of one TextDiff. Immutable once built, except for the segment
// slots: a changed pair's segments are built on first access, then stored and published under
// build_lock, so any number of threads may read one table at once; readers of a built slot take no
// lock.
struct RowTable {
    RowTable();
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;
    ~RowTable();

    // The segments of a Changed row, built now if no one has asked for them before.
    const SegmentBlock& segments_of(const PackedRow& row) const;

    std::shared_ptr<const LineStore> left_lines;
    std::shared_ptr<const LineStore> right_lines;
    bool ignore_whitespace = false;
    bool ignore_case = false;
    BigArray<PackedRow> rows;
    // One slot per changed pair, null until built; accessed only through std::atomic_ref.
    mutable BigArray<const SegmentBlock*> segments;

private:
    void* allocate_block(std::size_t bytes) const; // with build_lock held

    // Guards the three below.
    mutable std::mutex build_lock;
    // Buffers of earlier segment builds, lent to one build at a time, so that a run of builds
    // allocates nothing but its results.
    mutable std::vector<std::unique_ptr<SegmentScratch>> spare_scratch;
    // The storage of the built blocks: chunks that grow up to a few megabytes, carved in order and
    // freed with the table, so that building every row's segments costs a few dozen allocations.
    struct Chunk {
        void* data = nullptr;
        std::size_t bytes = 0;
    };
    mutable std::vector<Chunk> block_chunks;
    mutable std::size_t chunk_used = 0; // bytes taken from block_chunks.back()
};

} // namespace tavlo::engine::detail
