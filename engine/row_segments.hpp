#pragma once

// The segments of changed rows, built outside the shared table of a comparison.

#include "engine/compare.hpp"

#include <cstddef>
#include <memory>
#include <span>

namespace tavlo::engine {

namespace detail {
struct SegmentScratch; // segment_builder.hpp
}

// Builds the segments of Changed rows one at a time into buffers of its own instead of the comparison's
// shared table: for a writer that shows each row once (a report), which then keeps no segments alive
// and takes no lock. The segments are the ones DiffRows::left and DiffRows::right hand out. One builder
// serves one thread.
class RowSegmentBuilder {
public:
    RowSegmentBuilder();
    RowSegmentBuilder(const RowSegmentBuilder&) = delete;
    RowSegmentBuilder& operator=(const RowSegmentBuilder&) = delete;
    ~RowSegmentBuilder();

    // Builds the segments of row i of `rows`, which must be a Changed row. They stay valid until the
    // next build.
    void build(const DiffRows& rows, std::size_t i);

    std::span<const Segment> left() const;
    std::span<const Segment> right() const;

private:
    std::unique_ptr<detail::SegmentScratch> m_scratch;
    std::size_t m_left_count = 0;
};

} // namespace tavlo::engine
