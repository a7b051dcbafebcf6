#pragma once

// Line comparison: two line lists become a TextDiff of rows (same, changed, removed, added) in display
// order, the blocks of differences, the counts per kind, and for each changed row the pieces of both
// lines that differ.
//
// A TextDiff is compact and self-contained: rows are stored as small records (20 bytes) that refer to
// the lines by index; it shares the line buffers of both inputs, so it stays valid after the
// DecodedTexts (or Lines) it came from are dropped. Copying a TextDiff is cheap.
// The row accessors build a DiffRow value on the fly, with every field of a row. The segments of a
// Changed row are worked out when that row is first asked for and kept in the shared table, so a
// result whose changed rows are never looked at costs no character comparison. Any number of threads
// may read one TextDiff (or copies of it) at once.

#include "engine/index_iterator.hpp"
#include "engine/textfile.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavlo::engine {

enum class RowKind : std::uint8_t {
    Same = 0,
    Changed = 1,
    Removed = 2, // a line only on the left
    Added = 3,   // a line only on the right
};

// A block of differences: rows [start, end). Never empty; two blocks never touch.
struct Hunk {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const Hunk&, const Hunk&) = default;
};

// A piece of a changed line. The segments of one side, in order, put together give that side's line.
struct Segment {
    std::string_view text;
    bool changed = false;

    friend bool operator==(const Segment&, const Segment&) = default;
};

// One side of a row.
struct RowSide {
    std::string_view text;                            // the line as it was given
    std::optional<std::span<const Segment>> segments; // present on Changed rows only (maybe empty)
    std::size_t line_no = 0;                          // 1-based position in its side's list
};

// One row of a comparison, as handed out by DiffRows. The views point into the TextDiff's shared
// buffers and stay valid as long as any copy of that TextDiff exists.
struct DiffRow {
    std::optional<std::size_t> hunk; // absent on Same rows, present on every other row
    std::optional<RowSide> left;     // absent on Added rows
    std::optional<RowSide> right;    // absent on Removed rows
    RowKind kind = RowKind::Same;
};

namespace detail {

struct PackedRow {
    static constexpr std::uint32_t none = 0xFFFFFFFF;
    std::uint32_t left = none;  // 0-based line index on the left, or none
    std::uint32_t right = none; // 0-based line index on the right, or none
    std::uint32_t hunk = none;
    std::uint32_t segments = none; // Changed rows: index of the pair's slot in RowTable::segments
    RowKind kind = RowKind::Same;
};
static_assert(sizeof(PackedRow) <= 24);

struct RowTable; // the shared table behind the rows (row_table.hpp)

} // namespace detail

// Whether a row side is fetched with its segments (see DiffRows::left).
enum class WithSegments : bool { No, Yes };

// The rows of a TextDiff, in display order. Rows are handed out by value: keep the DiffRow (or copy the
// span of segments) instead of holding a reference into a temporary one.
class DiffRows {
public:
    using iterator = detail::IndexIterator<DiffRows, DiffRow>;

    DiffRows() = default;
    explicit DiffRows(std::shared_ptr<const detail::RowTable> table);

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return size() == 0; }

    // The whole row, built on the fly.
    DiffRow operator[](std::size_t i) const;
    // Cheap single fields, for loops over many rows (folding, measuring).
    RowKind kind(std::size_t i) const { return m_rows[i].kind; }
    std::optional<std::size_t> hunk(std::size_t i) const;
    std::optional<RowSide> left(std::size_t i) const;
    std::optional<RowSide> right(std::size_t i) const;
    // A side's text and line number alone. The segments of a Changed row are built on first use, so a
    // caller that never shows them (a report without colour, a count of lines) asks for this instead.
    std::optional<RowSide> left(std::size_t i, WithSegments with) const;
    std::optional<RowSide> right(std::size_t i, WithSegments with) const;

    // The two line lists the rows refer to. Every line stands on its side of exactly one row, so a pass
    // over all lines of a side (the widest line, the largest line number) needs no row.
    Lines left_lines() const;
    Lines right_lines() const;

    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

private:
    friend class RowSegmentBuilder; // row_segments.hpp
    std::shared_ptr<const detail::RowTable> m_table;
    std::span<const detail::PackedRow> m_rows; // the table's rows, for the inline accessors
};

// The result of a text comparison.
struct TextDiff {
    DiffRows rows;           // in display order
    std::vector<Hunk> hunks; // in row order
    std::size_t removed = 0; // number of Removed rows
    std::size_t added = 0;   // number of Added rows
    std::size_t changed = 0; // number of Changed rows
};

// Lines longer than this many characters get one whole-line changed segment instead of a character
// comparison.
inline constexpr std::size_t max_segment_chars = 2000;

// Compares two line lists. With ignore_whitespace every White_Space character is left out of a line's
// comparison key; with ignore_case the key is then lower-cased by the full Unicode mapping (with the
// final-sigma rule). Never fails. Lines that are not valid UTF-8 compare byte for byte; in the
// character comparison each malformed byte counts as one character of its own.
TextDiff compare_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case);

// Whether compare_lines would find no difference, decided in one pass without building a comparison:
// the same number of lines, pairwise equal under the same keys.
bool same_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case);

} // namespace tavlo::engine
