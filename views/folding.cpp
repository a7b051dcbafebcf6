/*
 * Turns comparison rows into the text view's display list: either one item per row, or with long
 * unchanged runs replaced by folds that keep context rows around each difference.
 */
#include "views/folding.hpp"

namespace tavlo::views {

DisplayList identity_rows(std::uint64_t count) {
    return DisplayList::every_row(count);
}

DisplayList display_rows(const engine::DiffRows& rows, bool collapse,
                         const std::set<std::uint64_t>& expanded_blocks) {
    return collapse ? fold_rows(rows, expanded_blocks) : identity_rows(rows.size());
}

DisplayList fold_rows(const engine::DiffRows& rows, const std::set<std::uint64_t>& expanded_blocks) {
    using engine::RowKind;
    const std::uint64_t n = rows.size();
    if (n == 0)
        return {};
    bool any_difference = false;
    // A comparison with no changed row is never folded; all its rows are shown.
    for (std::uint64_t i = 0; i < n && !any_difference; ++i)
        any_difference = rows.kind(i) != RowKind::Same;
    if (!any_difference)
        return identity_rows(n);

    DisplayList items;
    std::uint64_t i = 0;
    while (i < n) {
        if (rows.kind(i) != RowKind::Same) {
            items.append_rows(i++, 1);
            continue;
        }
        std::uint64_t j = i + 1;
        while (j < n && rows.kind(j) == RowKind::Same)
            ++j;
        // Context rows are kept only on a side that borders a difference: a run at the start has
        // no lead, and a run at the end has no tail.
        const std::uint64_t lead = i > 0 ? fold_context_rows : 0;
        const std::uint64_t tail = j < n ? fold_context_rows : 0;
        // Example: a middle run with i = 10 and j = 30 has lead 3 and tail 3, and 20 ≥ 3 + 3 + 2.
        // Rows 10–12 stay, a fold at 13 hides 14 rows, and rows 27–29 stay. A block is reopened by
        // the fold's first hidden row.
        const bool fold = j - i >= lead + tail + fold_min_hidden && !expanded_blocks.contains(i + lead);
        if (fold) {
            items.append_rows(i, lead);
            items.append_fold(i + lead, (j - i) - lead - tail);
            items.append_rows(j - tail, tail);
        } else {
            items.append_rows(i, j - i);
        }
        i = j;
    }
    return items;
}

} // namespace tavlo::views
