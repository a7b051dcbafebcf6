#pragma once

// What the bodies of the main window draw from that changes only with a comparison result and a setting:
// the display list and the line measure of the text view, the listing and the counts of the folder list.
// Built on the first frame that needs them and kept while their inputs stay the same, so that a frame
// costs what the rows in view cost, not what the whole comparison costs.

#include "engine/compare.hpp"
#include "engine/folder.hpp"
#include "views/diff_view.hpp"
#include "views/folder_list.hpp"
#include "views/folding.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

namespace tavlo::app {

class ViewCache {
public:
    // The display list of `diff`: folded by `expanded` when `collapse` is on, one row item per row otherwise.
    std::shared_ptr<const views::DisplayList>
    display_list(const std::shared_ptr<const engine::TextDiff>& diff, bool collapse,
                 const std::set<std::uint64_t>& expanded);
    // The display list built last, when it was built from these inputs; null otherwise.
    std::shared_ptr<const views::DisplayList>
    built_display_list(const std::shared_ptr<const engine::TextDiff>& diff, bool collapse,
                       const std::set<std::uint64_t>& expanded) const;
    views::LineMeasure line_measure(const std::shared_ptr<const engine::TextDiff>& diff);
    // Where the long lines of `diff` may be cut, measured as they are painted.
    std::shared_ptr<views::LongLines> long_lines(const std::shared_ptr<const engine::TextDiff>& diff);
    // Keeps a measure of diff's lines taken elsewhere (measure_lines of the two line lists it compares).
    void keep_line_measure(const std::shared_ptr<const engine::TextDiff>& diff, views::LineMeasure measure);

    // Null when the outcome is Failed.
    std::shared_ptr<const views::FolderListing>
    folder_listing(const std::shared_ptr<const engine::FolderOutcome>& outcome, bool only_differences);
    // The listing built last, when it was built from these inputs; null otherwise.
    std::shared_ptr<const views::FolderListing>
    built_folder_listing(const std::shared_ptr<const engine::FolderOutcome>& outcome,
                         bool only_differences) const;
    // Counts of an Entries outcome.
    engine::FolderCounts folder_counts(const std::shared_ptr<const engine::FolderOutcome>& outcome);

    // Drops whatever was built from another result than these, so that a replaced result is released.
    void keep_only(const std::shared_ptr<const engine::TextDiff>& text,
                   const std::shared_ptr<const engine::FolderOutcome>& folder);

private:
    // Each entry holds its source, so a pointer compared against it cannot belong to a newer result.
    struct Items {
        std::shared_ptr<const engine::TextDiff> diff;
        bool collapse = false;
        std::set<std::uint64_t> expanded; // empty unless collapse
        std::shared_ptr<const views::DisplayList> items;
    };
    struct Measure {
        std::shared_ptr<const engine::TextDiff> diff;
        views::LineMeasure measure;
    };
    struct Long {
        std::shared_ptr<const engine::TextDiff> diff;
        std::shared_ptr<views::LongLines> lines;
    };
    struct Counts {
        std::shared_ptr<const engine::FolderOutcome> outcome;
        engine::FolderCounts counts;
    };

    std::optional<Items> m_items;
    std::optional<Measure> m_measure;
    std::optional<Long> m_long;
    std::shared_ptr<const views::FolderListing> m_listing;
    std::optional<Counts> m_counts;
};

} // namespace tavlo::app
