#pragma once

#include "engine/compare.hpp"

#include <cstdint>
#include <set>
#include <vector>

namespace tavlo::views {

// Unchanged rows kept visible next to a difference, and the fewest rows a fold hides.
inline constexpr std::uint64_t fold_context_rows = 3;
inline constexpr std::uint64_t fold_min_hidden = 2;

// One line of the text view: a comparison row, or a fold that hides `count` unchanged rows.
struct DisplayItem {
    enum class Kind : std::uint8_t { Row = 0, Fold = 1 };
    Kind kind = Kind::Row;
    std::uint64_t row = 0;   // Row: the comparison row; Fold: its first hidden row (`start`)
    std::uint64_t count = 0; // Fold only

    static DisplayItem make_row(std::uint64_t row) { return {Kind::Row, row, 0}; }
    static DisplayItem make_fold(std::uint64_t start, std::uint64_t count) { return {Kind::Fold, start, count}; }
    bool is_fold() const { return kind == Kind::Fold; }
    std::uint64_t start() const { return row; }
    // Rows and folds ascend by this key.
    std::uint64_t key() const { return row; }
    friend bool operator==(const DisplayItem&, const DisplayItem&) = default;
};

using DisplayList = std::vector<DisplayItem>;

// Replaces long runs of unchanged rows by folds, leaving context rows around each difference. A run
// whose first hidden row is in `expanded_blocks` stays open.
DisplayList fold_rows(const engine::DiffRows& rows, const std::set<std::uint64_t>& expanded_blocks);

// One row item per comparison row: the list while folding is off.
DisplayList identity_rows(std::uint64_t count);

} // namespace tavlo::views
