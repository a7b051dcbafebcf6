/*
 * Walks the rows once, keeping, for each side, the line number the next present side must carry,
 * counting the Removed, Added and Changed kinds, and tracking one past the highest block index
 * met. Only after every row passes are those totals checked against the diff's counts, the line
 * lists and the block list. Each block is then checked on its own for range, spacing and the
 * indices of its rows.
 */
#pragma once

// The invariants every line comparison must satisfy, shared by the tests and the fuzz target. Returns
// an empty text when all hold, else a description of the first violation.

#include "engine/compare.hpp"

#include <string>

namespace tavlo::engine::testing_support {

inline std::string check_diff_invariants(const TextDiff& diff, const Lines& left, const Lines& right,
                                         bool ignore_whitespace) {
    auto at = [](std::size_t row, const char* what) { return "row " + std::to_string(row) + ": " + what; };
    // Line numbers start at 1, so each counter is the number the next row on that side must carry.
    std::size_t next_left = 1, next_right = 1;
    std::size_t removed = 0, added = 0, changed = 0;
    std::size_t hunk_seen = 0;
    for (std::size_t i = 0; i < diff.rows.size(); ++i) {
        const DiffRow row = diff.rows[i];
        if (row.kind != diff.rows.kind(i))
            return at(i, "kind accessors disagree");
        if (row.left.has_value() == (row.kind == RowKind::Added))
            return at(i, "left side present exactly when not Added");
        if (row.right.has_value() == (row.kind == RowKind::Removed))
            return at(i, "right side present exactly when not Removed");
        if (row.hunk.has_value() == (row.kind == RowKind::Same))
            return at(i, "block index present exactly when not Same");
        // Side 0 is the left and side 1 the right; a side missing from this row leaves its counter
        // where it was.
        for (int side = 0; side < 2; ++side) {
            const std::optional<RowSide>& rs = side == 0 ? row.left : row.right;
            if (!rs)
                continue;
            std::size_t& next = side == 0 ? next_left : next_right;
            const Lines& lines = side == 0 ? left : right;
            if (rs->line_no != next)
                return at(i, "line numbers run without gaps");
            ++next;
            if (rs->text != lines[rs->line_no - 1])
                return at(i, "text is the line as given");
            if (rs->segments.has_value() != (row.kind == RowKind::Changed))
                return at(i, "segments present exactly on Changed rows");
            if (!rs->segments)
                continue;
            std::string joined;
            for (std::size_t s = 0; s < rs->segments->size(); ++s) {
                const Segment& seg = (*rs->segments)[s];
                joined += seg.text;
                // With whitespace ignored, two neighbouring segments may share a changed flag, so
                // alternation is only required otherwise.
                if (!ignore_whitespace && s > 0 && seg.changed == (*rs->segments)[s - 1].changed)
                    return at(i, "segments alternate");
                // An empty segment may only stand alone, as for an empty line on a Changed row.
                if (seg.text.empty() && rs->segments->size() != 1)
                    return at(i, "no empty segment beside others");
            }
            if (joined != rs->text)
                return at(i, "segments put together give the line");
        }
        if (row.hunk) {
            if (*row.hunk >= diff.hunks.size())
                return at(i, "block index in range");
            const Hunk& h = diff.hunks[*row.hunk];
            if (i < h.start || i >= h.end)
                return at(i, "row lies in its block");
            // Holding one past the highest index lets the check after the loop compare it straight
            // with the number of blocks.
            hunk_seen = std::max(hunk_seen, *row.hunk + 1);
            // The first row of a block has no row before it to compare with, so ordering starts
            // from the second row.
            if (i > h.start) {
                const RowKind prev = diff.rows.kind(i - 1);
                if (static_cast<int>(prev) > static_cast<int>(row.kind))
                    return at(i, "a block lists changed, then removed, then added rows");
            }
        }
        removed += row.kind == RowKind::Removed;
        added += row.kind == RowKind::Added;
        changed += row.kind == RowKind::Changed;
    }
    // Each counter ends one past the last line it met; for a 3-line left side next_left must be 4,
    // and an empty side leaves it at 1.
    if (next_left != left.size() + 1 || next_right != right.size() + 1)
        return "every line appears in a row";
    if (removed != diff.removed || added != diff.added || changed != diff.changed)
        return "counts match the rows";
    if (hunk_seen != diff.hunks.size())
        return "every block has rows";
    for (std::size_t h = 0; h < diff.hunks.size(); ++h) {
        const Hunk& hunk = diff.hunks[h];
        if (hunk.start >= hunk.end || hunk.end > diff.rows.size())
            return "block " + std::to_string(h) + " is not empty and in range";
        // Using <= rejects blocks that touch: [2,4) followed by [4,6) fails, so at least one row
        // must separate them.
        if (h > 0 && hunk.start <= diff.hunks[h - 1].end)
            return "block " + std::to_string(h) + " does not touch the one before";
        for (std::size_t r = hunk.start; r < hunk.end; ++r)
            if (diff.rows.hunk(r) != h)
                return "block " + std::to_string(h) + " rows carry its index";
    }
    // The empty text means every check held.
    return {};
}

} // namespace tavlo::engine::testing_support
