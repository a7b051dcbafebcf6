/*
 * Builds and queries the run-encoded display list. Appends merge neighbouring row runs, and both
 * lookups binary-search the runs, by first item index or by first row, so they rely on runs being
 * appended in ascending row order.
 */
#include "views/display_list.hpp"

#include <algorithm>

namespace tavlo::views {

DisplayList DisplayList::every_row(std::uint64_t count) {
    DisplayList list;
    list.append_rows(0, count);
    return list;
}

void DisplayList::append_rows(std::uint64_t first_row, std::uint64_t count) {
    if (count == 0)
        return;
    if (!m_runs.empty()) {
        Run& last = m_runs.back();
        // Rows that directly follow the last row run extend it rather than starting a new run. For
        // example, rows 0–4 then rows 5–6 give one run of 7. This keeps run equality the same as
        // item equality.
        if (!last.fold && last.row + last.count == first_row) {
            last.count += count;
            m_size += count;
            return;
        }
    }
    m_runs.push_back({m_size, first_row, count, false});
    m_size += count;
}

void DisplayList::append_fold(std::uint64_t start, std::uint64_t count) {
    m_runs.push_back({m_size, start, count, true});
    ++m_size;
}

DisplayItem DisplayList::operator[](std::size_t i) const {
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), std::uint64_t{i},
                                        [](std::uint64_t item, const Run& r) { return item < r.item; });
    return item_of(*(after - 1), i);
}

std::size_t DisplayList::count_up_to(std::uint64_t key) const {
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), key,
                                        [](std::uint64_t row, const Run& r) { return row < r.row; });
    if (after == m_runs.begin())
        return 0;
    const Run& r = *(after - 1);
    // A fold counts as one item once its start is at most `key`; a row run counts its rows up to
    // `key`, capped at its count. E.g. a run with item 10, row 20, count 5 and key 22 gives 10 + 3
    // = 13.
    return static_cast<std::size_t>(r.item + (r.fold ? 1 : std::min(r.count, key - r.row + 1)));
}

} // namespace tavlo::views
