/*
 * Memoizes what the views derive from a comparison result, one entry per product. Each entry is
 * keyed by the identity of the source shared_ptr (not its content) plus the settings that shape
 * it. Each getter returns the entry on a match and rebuilds on a mismatch. The const built_*
 * lookups report a match without building anything. keep_only drops entries whose source is no
 * longer current, so a replaced result's memory can be released.
 */
#include "app/view_cache.hpp"

namespace tavlo::app {

// A match needs the same diff pointer and the same collapse flag; the expanded set counts only
// while collapsing.
std::shared_ptr<const views::DisplayList>
ViewCache::built_display_list(const std::shared_ptr<const engine::TextDiff>& diff, bool collapse,
                              const std::set<std::uint64_t>& expanded) const {
    // Without folding the opened folds do not matter; they are kept for when folding comes back.
    if (m_items && m_items->diff == diff && m_items->collapse == collapse &&
        (!collapse || m_items->expanded == expanded))
        return m_items->items;
    // Null tells the caller that nothing usable was built; this method never builds.
    return nullptr;
}

std::shared_ptr<const views::DisplayList>
ViewCache::display_list(const std::shared_ptr<const engine::TextDiff>& diff, bool collapse,
                        const std::set<std::uint64_t>& expanded) {
    if (auto built = built_display_list(diff, collapse, expanded))
        return built;
    // Dereferences diff, so it must not be null here.
    auto items =
        std::make_shared<const views::DisplayList>(views::display_rows(diff->rows, collapse, expanded));
    // The expanded set is stored only while collapsing, keeping Items.expanded empty otherwise.
    m_items = Items{diff, collapse, collapse ? expanded : std::set<std::uint64_t>{}, items};
    return items;
}

// Rebuilt only for a different diff pointer; a diff must be given.
views::LineMeasure ViewCache::line_measure(const std::shared_ptr<const engine::TextDiff>& diff) {
    if (!m_measure || m_measure->diff != diff)
        m_measure = Measure{diff, views::measure_lines(*diff)};
    return m_measure->measure;
}

// The same mutable LongLines is handed out for one diff, so what one paint records is seen by
// later paints; a new diff starts an empty one.
std::shared_ptr<views::LongLines> ViewCache::long_lines(const std::shared_ptr<const engine::TextDiff>& diff) {
    if (!m_long || m_long->diff != diff)
        m_long = Long{diff, std::make_shared<views::LongLines>()};
    return m_long->lines;
}

void ViewCache::keep_line_measure(const std::shared_ptr<const engine::TextDiff>& diff,
                                  views::LineMeasure measure) {
    // Replaces any entry unconditionally, so a later line_measure for this diff returns it without
    // measuring.
    m_measure = Measure{diff, measure};
}

std::shared_ptr<const views::FolderListing>
ViewCache::built_folder_listing(const std::shared_ptr<const engine::FolderOutcome>& outcome,
                                bool only_differences) const {
    // The listing itself carries its outcome and flag, so no wrapper entry is needed.
    if (m_listing && m_listing->outcome == outcome && m_listing->only_differences == only_differences)
        return m_listing;
    return nullptr;
}

std::shared_ptr<const views::FolderListing>
ViewCache::folder_listing(const std::shared_ptr<const engine::FolderOutcome>& outcome,
                          bool only_differences) {
    if (auto built = built_folder_listing(outcome, only_differences))
        return built;
    // A null listing is stored as is and matches nothing, so the next call builds again.
    m_listing = views::folder_listing(outcome, only_differences);
    return m_listing;
}

engine::FolderCounts ViewCache::folder_counts(const std::shared_ptr<const engine::FolderOutcome>& outcome) {
    if (m_counts && m_counts->outcome == outcome)
        return m_counts->counts;
    const auto* entries = std::get_if<engine::Entries>(outcome.get());
    // A non-Entries outcome is still cached, with value-initialized counts.
    m_counts = Counts{outcome, entries ? engine::count_entries(entries->entries) : engine::FolderCounts{}};
    return m_counts->counts;
}

void ViewCache::keep_only(const std::shared_ptr<const engine::TextDiff>& text,
                          const std::shared_ptr<const engine::FolderOutcome>& folder) {
    // A null result never counts as current, so passing null drops every entry of that kind.
    const auto current = [](const auto& held, const auto& result) { return result && held == result; };
    if (m_items && !current(m_items->diff, text))
        m_items.reset();
    if (m_measure && !current(m_measure->diff, text))
        m_measure.reset();
    if (m_long && !current(m_long->diff, text))
        m_long.reset();
    if (m_listing && !current(m_listing->outcome, folder))
        m_listing.reset();
    if (m_counts && !current(m_counts->outcome, folder))
        m_counts.reset();
}

} // namespace tavlo::app
