#pragma once

#include "engine/compare.hpp"
#include "views/display_list.hpp"

#include <cstdint>
#include <set>

namespace tavlo::views {

// Unchanged rows kept visible next to a difference, and the fewest rows a fold hides.
inline constexpr std::uint64_t fold_context_rows = 3;
inline constexpr std::uint64_t fold_min_hidden = 2;

// Replaces long runs of unchanged rows by folds, leaving context rows around each difference. A run
// whose first hidden row is in `expanded_blocks` stays open.
DisplayList fold_rows(const engine::DiffRows& rows, const std::set<std::uint64_t>& expanded_blocks);

// One row item per comparison row: the list while folding is off.
DisplayList identity_rows(std::uint64_t count);

// The list the text view shows: folded when `collapse` is on, one item per row otherwise.
DisplayList display_rows(const engine::DiffRows& rows, bool collapse,
                         const std::set<std::uint64_t>& expanded_blocks);

} // namespace tavlo::views
