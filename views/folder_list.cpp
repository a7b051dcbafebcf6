/*
 * Builds the rows of the folder comparison list. folder_listing filters an outcome's entries once
 * into a shared listing, and folder_rows renders the requested range of it through
 * render_folder_row. That function chooses each row's status badge, indent, icon, name, sizes,
 * tooltip and click handler, and registers the entry path as the row's label. The listing holds
 * the outcome, so its entry pointers stay valid for as long as frames share it.
 */
#include "views/folder_list.hpp"

#include "catalog/texts.hpp"
#include "views/label_registry.hpp"
#include "views/widgets.hpp"

namespace tavlo::views {

namespace {

struct Badge {
    std::string_view text;
    ui::Rgba color;
    std::optional<ui::Rgba> background;
};

// Same gets muted text with no background; Changed, Added and Removed put the diff mark colour on
// the matching line colour; TypeDiffers and Error share muted text on the alternate surface.
Badge badge(engine::FolderStatus status, const FolderListModel& m, const catalog::GuiTexts& t) {
    using engine::FolderStatus;
    const theme::DiffColors& d = m.colors;
    switch (status) {
    case FolderStatus::Same:
        return {t.status_same, colour(m.palette.text_muted), std::nullopt};
    case FolderStatus::Changed:
        return {t.status_changed, d.changed_mark.to_rgba(), d.changed_line.to_rgba()};
    case FolderStatus::Added:
        return {t.status_added, d.added_mark.to_rgba(), d.added_line.to_rgba()};
    case FolderStatus::Removed:
        return {t.status_removed, d.removed_mark.to_rgba(), d.removed_line.to_rgba()};
    case FolderStatus::TypeDiffers:
        return {t.status_type_differs, colour(m.palette.text_muted), colour(m.palette.surface_alt)};
    // Error, and any value the switch does not name, leaves the switch and gets the error badge
    // below.
    case FolderStatus::Error:
        break;
    }
    return {t.status_error, colour(m.palette.text_muted), colour(m.palette.surface_alt)};
}

std::string size_text(const std::optional<std::uint64_t>& size, const catalog::GuiTexts& t) {
    // A side without a size shows a dash in place of a byte count.
    return size ? t.n_bytes(*size) : std::string("—");
}

} // namespace

std::vector<const engine::FolderEntry*> visible_entries(bool only_differences,
                                                        const std::vector<engine::FolderEntry>& entries) {
    std::vector<const engine::FolderEntry*> out;
    out.reserve(entries.size());
    for (const engine::FolderEntry& e : entries)
        if (!only_differences || e.status != engine::FolderStatus::Same)
            out.push_back(&e);
    return out;
}

std::string folder_entry_tooltip(const engine::FolderEntry& entry) {
    if (!entry.detail)
        return entry.path;
    // A detail that split_read_error recognises is reworded in the current language from its path
    // and reason. Any other detail is shown as is, under the path.
    const std::optional<engine::ReadErrorParts> read = engine::split_read_error(*entry.detail);
    if (!read)
        return entry.path + "\n" + *entry.detail;
    const catalog::GuiTexts& t = catalog::gui_texts(catalog::current_lang);
    return entry.path + "\n" + t.could_not_read_entry(read->path, read->reason);
}

ui::Div render_folder_row(std::size_t index, const engine::FolderEntry& entry, const FolderListModel& model) {
    const catalog::GuiTexts& t = catalog::gui_texts(catalog::current_lang);
    const theme::Palette& p = model.palette;
    // Selection matches by path, not by index, so it does not depend on where the entry sits in
    // the filtered list.
    const bool selected = model.selected_entry && *model.selected_entry == entry.path;

    ui::Div row = ui::div()
                      .id("entry", index)
                      .w_full()
                      .h_px(24)
                      .flex_row()
                      .items_center()
                      .gap(8)
                      .px(8)
                      .cursor(ui::CursorStyle::PointingHand);
    // A selected row keeps its fixed background and gets no hover effect; only unselected rows
    // change on hover.
    if (selected) {
        std::move(row).bg(colour(p.selected_bg));
    } else {
        const ui::Rgba hover = colour(p.hover_bg);
        std::move(row).hover([hover](ui::Style& s) { s.background = hover; });
    }

    const Badge b = badge(entry.status, model, t);
    ui::Div badge_box = ui::div()
                            .w_px(72)
                            .h_px(18)
                            .flex_none()
                            .flex_row()
                            .items_center()
                            .justify_center()
                            .rounded(4)
                            .text_size(12)
                            .text_color(b.color)
                            .child(std::string(b.text));
    if (b.background)
        std::move(badge_box).bg(*b.background);
    std::move(row).child(std::move(badge_box));
    // The spacer indents by 18 px per depth level; for example, depth 2 gives a 36 px spacer.
    std::move(row).child(ui::div().flex_none().w_px(static_cast<float>(entry.depth) * 18));
    std::move(row).child(entry.is_folder ? icon("icons/folder.svg", 16, colour(p.accent))
                                         : icon("icons/document.svg", 16, colour(p.text_muted)));

    // The shown name is the text after the last '/', or the whole path when it has none; for
    // example, "a/b/c.txt" shows "c.txt".
    const size_t slash = entry.path.rfind('/');
    std::string name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    if (entry.binary)
        name = t.binary_entry_name(name);
    std::move(row).child(ui::div()
                             .flex_1()
                             .min_w_0()
                             .overflow_hidden()
                             .text_ellipsis()
                             .text_size(14)
                             .text_color(colour(p.text))
                             .child(std::move(name)));
    // Folders get no size column; files show the left and right sizes side by side.
    if (!entry.is_folder)
        std::move(row).child(
            ui::div()
                .flex_none()
                .text_size(12)
                .text_color(colour(p.text_muted))
                .whitespace_nowrap()
                .child(size_text(entry.left_size, t) + "   " + size_text(entry.right_size, t)));

    std::move(row).tooltip(build_tooltip(folder_entry_tooltip(entry)));
    // Without a factory the row gets no click listener. The factory receives a copy of the entry,
    // not a pointer into the listing.
    if (model.on_click)
        std::move(row).on_click(model.on_click(entry));
    return register_label(std::move(row), entry.path);
}

std::shared_ptr<const FolderListing>
folder_listing(const std::shared_ptr<const engine::FolderOutcome>& outcome, bool only_differences) {
    // A null outcome, or one that does not hold Entries, gives a null listing, and folder_rows
    // then yields no rows.
    const auto* entries = outcome ? std::get_if<engine::Entries>(outcome.get()) : nullptr;
    if (!entries)
        return nullptr;
    return std::make_shared<const FolderListing>(
        FolderListing{outcome, visible_entries(only_differences, entries->entries), only_differences});
}

std::vector<ui::AnyElement> folder_rows(std::size_t start, std::size_t end, const FolderListModel& model) {
    std::vector<ui::AnyElement> rows;
    if (!model.listing)
        return rows;
    const std::vector<const engine::FolderEntry*>& visible = model.listing->entries;
    // `end` is clamped to the listing's size. The index is the position in the filtered list and
    // becomes the row's element id.
    for (std::size_t i = start; i < end && i < visible.size(); ++i)
        rows.emplace_back(render_folder_row(i, *visible[i], model));
    return rows;
}

} // namespace tavlo::views
