#include "engine/compare.hpp"

#include "engine/line_interner.hpp"
#include "engine/line_keys.hpp"
#include "engine/myers.hpp"
#include "engine/row_table.hpp"
#include "sys/check.hpp"

#include <algorithm>
#include <memory>

namespace tavlo::engine {

namespace {

constexpr std::uint32_t none = detail::PackedRow::none;

class RowWriter {
public:
    RowWriter(detail::RowTable& table, TextDiff& diff)
        : m_table(table)
        , m_diff(diff) {}

    void push_same(std::size_t left, std::size_t right, std::size_t len) {
        for (std::size_t i = 0; i < len; ++i)
            m_table.rows.push_back({static_cast<std::uint32_t>(left + i),
                                    static_cast<std::uint32_t>(right + i), none, none, RowKind::Same});
    }

    // The rows of the gap between left [left_lo, left_hi) and right [right_lo, right_hi): changed pairs
    // first, then the rest of the longer side. Changed rows only get their slot here; their segments are
    // built when first asked for.
    void push_gap_rows(std::size_t left_lo, std::size_t left_hi, std::size_t right_lo, std::size_t right_hi) {
        if (left_lo == left_hi && right_lo == right_hi)
            return;
        const auto hunk = static_cast<std::uint32_t>(m_diff.hunks.size());
        const std::size_t start = m_table.rows.size();
        const std::size_t pairs = std::min(left_hi - left_lo, right_hi - right_lo);
        for (std::size_t i = 0; i < pairs; ++i)
            m_table.rows.push_back({static_cast<std::uint32_t>(left_lo + i),
                                    static_cast<std::uint32_t>(right_lo + i), hunk,
                                    static_cast<std::uint32_t>(m_diff.changed + i), RowKind::Changed});
        for (std::size_t i = left_lo + pairs; i < left_hi; ++i)
            m_table.rows.push_back({static_cast<std::uint32_t>(i), none, hunk, none, RowKind::Removed});
        for (std::size_t i = right_lo + pairs; i < right_hi; ++i)
            m_table.rows.push_back({none, static_cast<std::uint32_t>(i), hunk, none, RowKind::Added});
        m_diff.changed += pairs;
        m_diff.removed += (left_hi - left_lo) - pairs;
        m_diff.added += (right_hi - right_lo) - pairs;
        m_diff.hunks.push_back({start, m_table.rows.size()});
    }

private:
    detail::RowTable& m_table;
    TextDiff& m_diff;
};

// A RowSide without segments, built in the returned object: one built aside and then copied in costs more
// than the lookup on every line of a long report. Where the compiler has no parenthesised aggregate
// initialisation (clang before 16, which the fuzz build uses), it is filled in place, at a few more stores.
std::optional<RowSide> row_side(std::string_view text, std::size_t line_no) {
#if defined(__cpp_aggregate_paren_init)
    return std::optional<RowSide>(std::in_place, text, std::nullopt, line_no);
#else
    std::optional<RowSide> side(std::in_place);
    side->text = text;
    side->line_no = line_no;
    return side;
#endif
}

const std::shared_ptr<const detail::LineStore>& empty_store() {
    static const auto store = std::make_shared<const detail::LineStore>();
    return store;
}

} // namespace

DiffRows::DiffRows(std::shared_ptr<const detail::RowTable> table)
    : m_table(std::move(table)) {
    if (m_table)
        m_rows = {m_table->rows.data(), m_table->rows.size()};
}

Lines DiffRows::left_lines() const {
    return m_table ? Lines(m_table->left_lines) : Lines();
}

Lines DiffRows::right_lines() const {
    return m_table ? Lines(m_table->right_lines) : Lines();
}

std::optional<std::size_t> DiffRows::hunk(std::size_t i) const {
    const auto h = m_table->rows[i].hunk;
    if (h == none)
        return std::nullopt;
    return h;
}

std::optional<RowSide> DiffRows::left(std::size_t i) const {
    return left(i, WithSegments::Yes);
}

std::optional<RowSide> DiffRows::right(std::size_t i) const {
    return right(i, WithSegments::Yes);
}

std::optional<RowSide> DiffRows::left(std::size_t i, WithSegments with) const {
    const detail::PackedRow& row = m_table->rows[i];
    if (row.left == none)
        return std::nullopt;
    std::optional<RowSide> side = row_side(m_table->left_lines->line(row.left), std::size_t{row.left} + 1);
    if (with == WithSegments::Yes && row.segments != none)
        side->segments = m_table->segments_of(row).left();
    return side;
}

std::optional<RowSide> DiffRows::right(std::size_t i, WithSegments with) const {
    const detail::PackedRow& row = m_table->rows[i];
    if (row.right == none)
        return std::nullopt;
    std::optional<RowSide> side = row_side(m_table->right_lines->line(row.right), std::size_t{row.right} + 1);
    if (with == WithSegments::Yes && row.segments != none)
        side->segments = m_table->segments_of(row).right();
    return side;
}

DiffRow DiffRows::operator[](std::size_t i) const {
    return DiffRow{hunk(i), left(i), right(i), kind(i)};
}

TextDiff compare_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case) {
    // Rows refer to lines by 32-bit index; lists beyond that cannot be held in memory anyway.
    TAVLO_CHECK(left.size() < none && right.size() < none, "more lines than a row can index");

    auto table = std::make_shared<detail::RowTable>();
    table->left_lines = left.store() ? left.store() : empty_store();
    table->right_lines = right.store() ? right.store() : empty_store();
    table->ignore_whitespace = ignore_whitespace;
    table->ignore_case = ignore_case;

    std::vector<CommonRun> runs;
    {
        detail::BigArray<std::uint32_t> left_ids, right_ids;
        detail::intern_lines(left, right, ignore_whitespace, ignore_case, left_ids, right_ids);
        myers_diff({left_ids.data(), left_ids.size()}, {right_ids.data(), right_ids.size()}, 0,
                   left_ids.size(), 0, right_ids.size(), runs);
    }

    // Exact row and pair counts first, so both tables are allocated once.
    std::size_t row_count = 0, pair_count = 0;
    {
        std::size_t l = 0, r = 0;
        for (const CommonRun& run : runs) {
            row_count += std::max(run.left_start - l, run.right_start - r) + run.len;
            pair_count += std::min(run.left_start - l, run.right_start - r);
            l = run.left_start + run.len;
            r = run.right_start + run.len;
        }
        row_count += std::max(left.size() - l, right.size() - r);
        pair_count += std::min(left.size() - l, right.size() - r);
    }
    table->rows.reserve(row_count);
    table->segments = detail::BigArray<const detail::SegmentBlock*>(pair_count); // all null

    TextDiff diff;
    RowWriter writer(*table, diff);
    std::size_t l = 0, r = 0;
    for (const CommonRun& run : runs) {
        writer.push_gap_rows(l, run.left_start, r, run.right_start);
        writer.push_same(run.left_start, run.right_start, run.len);
        l = run.left_start + run.len;
        r = run.right_start + run.len;
    }
    writer.push_gap_rows(l, left.size(), r, right.size());
    diff.rows = DiffRows(std::move(table));
    return diff;
}

bool same_lines(const Lines& left, const Lines& right, bool ignore_whitespace, bool ignore_case) {
    if (left.size() != right.size())
        return false;
    const std::size_t n = left.size();
    if (!ignore_whitespace && !ignore_case) {
        for (std::size_t i = 0; i < n; ++i)
            if (left[i] != right[i])
                return false;
        return true;
    }
    detail::KeyBuilder builder(ignore_whitespace, ignore_case);
    for (std::size_t i = 0; i < n; ++i) {
        // A key is either its line or stored in the builder's arena, so the first stays valid.
        const std::string_view a = builder.key(left[i]);
        if (a != builder.key(right[i]))
            return false;
    }
    return true;
}

} // namespace tavlo::engine
