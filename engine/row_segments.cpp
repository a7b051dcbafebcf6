/*
 * Builds one Changed row's segments into this builder's own scratch, using the row table's lines
 * and options, then hands the two sides out as spans over that one buffer. Each build overwrites
 * what the previous one returned.
 */
#include "engine/row_segments.hpp"

#include "engine/row_table.hpp"
#include "engine/segment_builder.hpp"
#include "sys/check.hpp"

namespace tavlo::engine {

RowSegmentBuilder::RowSegmentBuilder()
    : m_scratch(std::make_unique<detail::SegmentScratch>()) {}

RowSegmentBuilder::~RowSegmentBuilder() = default;

void RowSegmentBuilder::build(const DiffRows& rows, std::size_t i) {
    const detail::RowTable& table = *rows.m_table;
    const detail::PackedRow& row = table.rows[i];
    TAVLO_CHECK(row.kind == RowKind::Changed, "segments asked for a row that is not a changed pair");
    m_left_count =
        detail::build_segments(table.left_lines->line(row.left), table.right_lines->line(row.right),
                               table.ignore_whitespace, table.ignore_case, *m_scratch);
}

std::span<const Segment> RowSegmentBuilder::left() const {
    // The left side is the first m_left_count segments of out; the right side is the rest.
    return std::span<const Segment>(m_scratch->out).first(m_left_count);
}

std::span<const Segment> RowSegmentBuilder::right() const {
    return std::span<const Segment>(m_scratch->out).subspan(m_left_count);
}

} // namespace tavlo::engine
