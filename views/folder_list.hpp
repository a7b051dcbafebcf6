#pragma once

#include "engine/folder.hpp"
#include "theme/diff_colors.hpp"
#include "theme/palette.hpp"
#include "ui/div.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::views {

// Every entry, or only those whose status is not Same; order kept.
std::vector<const engine::FolderEntry*> visible_entries(bool only_differences,
                                                        const std::vector<engine::FolderEntry>& entries);

// The entries a folder list shows for one outcome and setting, worked out once and shared by the frames
// that show them.
struct FolderListing {
    std::shared_ptr<const engine::FolderOutcome> outcome; // owns the entries below
    std::vector<const engine::FolderEntry*> entries;      // visible_entries of the outcome
    bool only_differences = false;
};

// Null when there is no outcome or it is Failed.
std::shared_ptr<const FolderListing>
folder_listing(const std::shared_ptr<const engine::FolderOutcome>& outcome, bool only_differences);

// The click handler of a row, given a copy of its entry.
using EntryClickFactory = std::function<ui::Listener<ui::ClickEvent>(engine::FolderEntry entry)>;

// What the rows of one frame are built from; copied into the list's row callback.
struct FolderListModel {
    std::shared_ptr<const FolderListing> listing; // null: no rows
    std::optional<std::string> selected_entry;
    theme::Palette palette;
    theme::DiffColors colors;
    EntryClickFactory on_click;
};

// The tooltip text of an entry: its path, and the read error of an Error entry in the current language.
std::string folder_entry_tooltip(const engine::FolderEntry& entry);

ui::Div render_folder_row(std::size_t index, const engine::FolderEntry& entry, const FolderListModel& model);

// The rows of the visible range [start, end) of the list "folder".
std::vector<ui::AnyElement> folder_rows(std::size_t start, std::size_t end, const FolderListModel& model);

} // namespace tavlo::views
