#include "views/folding.hpp"

namespace tavlo::views {

DisplayList identity_rows(std::uint64_t count) {
    DisplayList items;
    items.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i)
        items.push_back(DisplayItem::make_row(i));
    return items;
}

DisplayList fold_rows(const engine::DiffRows& rows, const std::set<std::uint64_t>& expanded_blocks) {
    using engine::RowKind;
    const std::uint64_t n = rows.size();
    DisplayList items;
    if (n == 0)
        return items;
    items.reserve(n);
    bool any_difference = false;
    for (std::uint64_t i = 0; i < n && !any_difference; ++i)
        any_difference = rows.kind(i) != RowKind::Same;
    if (!any_difference)
        return identity_rows(n);

    std::uint64_t i = 0;
    while (i < n) {
        if (rows.kind(i) != RowKind::Same) {
            items.push_back(DisplayItem::make_row(i++));
            continue;
        }
        std::uint64_t j = i + 1;
        while (j < n && rows.kind(j) == RowKind::Same)
            ++j;
        const std::uint64_t lead = i > 0 ? fold_context_rows : 0;
        const std::uint64_t tail = j < n ? fold_context_rows : 0;
        const bool fold = j - i >= lead + tail + fold_min_hidden && !expanded_blocks.contains(i + lead);
        if (fold) {
            for (std::uint64_t k = i; k < i + lead; ++k)
                items.push_back(DisplayItem::make_row(k));
            items.push_back(DisplayItem::make_fold(i + lead, (j - i) - lead - tail));
            for (std::uint64_t k = j - tail; k < j; ++k)
                items.push_back(DisplayItem::make_row(k));
        } else {
            for (std::uint64_t k = i; k < j; ++k)
                items.push_back(DisplayItem::make_row(k));
        }
        i = j;
    }
    return items;
}

} // namespace tavlo::views
