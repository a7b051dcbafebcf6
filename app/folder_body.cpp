/*
 * Builds the body of folder mode from the app's comparison outcome. It shows an empty-state prompt
 * until both folders are chosen, a "comparing" line while no outcome is held, and the message of a
 * failed comparison. Otherwise it shows a virtualised list of entries, preceded by a notice when
 * nothing differs. Counts and listings come from the view cache, keyed by the outcome.
 */
#include "app/window_parts.hpp"
#include "ui/uniform_list.hpp"
#include "views/folder_list.hpp"
#include "views/side_header.hpp"
#include "views/widgets.hpp"

#include <memory>
#include <variant>

namespace tavlo::app::detail {

using views::colour;

ui::AnyElement folder_body(const Frame& f) {
    TavloApp& app = f.app;
    if (!app.folder_path[0] || !app.folder_path[1])
        return views::render_empty_state(f.palette, std::string(f.t.folder_empty_title),
                                         std::string(f.t.folder_empty_hint), "icons/folder.svg",
                                         std::nullopt);
    if (!app.folder_outcome)
        return ui::div().size_full().flex_row().justify_center().pt(40).child(
            ui::div()
                .text_size(14)
                .text_color(colour(f.palette.text_muted))
                .child(std::string(f.t.comparing)));
    // A shared_ptr copy of the outcome is held, so the counts and the listing below both refer to
    // the same result.
    const std::shared_ptr<const engine::FolderOutcome> outcome = app.folder_outcome;
    if (const auto* failed = std::get_if<engine::Failed>(outcome.get()))
        return views::render_notice(f.colors.removed_line.to_rgba(), failed->message, f.palette.text);
    const engine::FolderCounts counts = app.view_cache.folder_counts(outcome);

    ui::Div column = ui::div().size_full().flex_col();
    // The folders count as identical only when all four counts are zero.
    if (counts.changed + counts.added + counts.removed + counts.other == 0)
        std::move(column).child(views::render_notice(f.colors.added_line.to_rgba(),
                                                     std::string(f.t.folders_identical), f.palette.text));

    views::FolderListModel model;
    model.listing = app.view_cache.folder_listing(outcome, app.settings.only_differences);
    model.selected_entry = app.selected_entry;
    model.palette = f.palette;
    model.colors = f.colors;
    // on_click builds a listener for each row. The listener captures a weak handle to the app and
    // its own copy of the entry, and passes the click count so open_folder_entry can tell a double
    // click from a single one.
    model.on_click = [weak = f.cx.weak_entity()](engine::FolderEntry entry) -> ui::Listener<ui::ClickEvent> {
        return [weak, entry = std::move(entry)](const ui::ClickEvent& e, ui::Window&, ui::App& app) {
            weak.update(app,
                        [&](TavloApp& self, Cx& cx) { self.open_folder_entry(entry, e.click_count(), cx); });
        };
    };
    // The count is read before model is moved into the row builder. The list then asks that
    // builder only for rows in [start, end).
    const std::size_t count = model.listing->entries.size();
    return std::move(column).child(
        ui::uniform_list(
            "folder", count,
            [model = std::move(model)](std::size_t start, std::size_t end, ui::Window&, ui::App&) {
                return views::folder_rows(start, end, model);
            })
            .flex_1()
            .min_h_0());
}

} // namespace tavlo::app::detail
