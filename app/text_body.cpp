/*
 * Builds the text-mode body of the main window from one Frame. With no text result it shows an
 * empty state whose button loads the built-in samples. Otherwise it stacks a notice about the
 * comparison above a diff view. The diff view is painted on a canvas from a snapshot of inputs
 * drawn from the view cache and the text view state. Its mouse and wheel handlers change the text
 * view's position and ask for a redraw when a views helper reports a change.
 */
#include "app/window_parts.hpp"
#include "ui/canvas.hpp"
#include "views/diff_view.hpp"
#include "views/folding.hpp"
#include "views/scrolling.hpp"
#include "views/side_header.hpp"
#include "views/widgets.hpp"

#include <memory>

namespace tavlo::app::detail {

ui::AnyElement text_body(const Frame& f) {
    TavloApp& app = f.app;
    if (!app.text_result)
        return views::render_empty_state(f.palette, std::string(f.t.text_empty_title),
                                         std::string(f.t.text_empty_hint), "icons/document_text.svg",
                                         f.cx.listener([](TavloApp& self, const ui::ClickEvent&, ui::Window&,
                                                          Cx& cx) { self.load_sample(cx); }));
    const std::shared_ptr<const engine::TextDiff> diff = app.text_result;
    const std::vector<std::string> meta = meta_diffs(f);
    const std::string joined = join(meta, f.t.list_separator);

    ui::Div column = ui::div().size_full().flex_col();
    // With hunks, a notice appears only when meta_diffs names other differences. Without hunks, a
    // notice always appears: it says whether whitespace or case was being ignored, and it adds any
    // other differences.
    if (!diff->hunks.empty()) {
        if (!meta.empty())
            std::move(column).child(views::render_notice(
                f.colors.changed_line.to_rgba(), f.t.besides_lines_these_differ(joined), f.palette.text));
    } else {
        const bool ignoring = app.settings.options.ignore_whitespace || app.settings.options.ignore_case;
        std::string text(ignoring ? f.t.no_differences_ignored : f.t.no_differences);
        if (!meta.empty())
            text += f.t.however_these_differ(joined);
        std::move(column).child(
            views::render_notice(f.colors.added_line.to_rgba(), std::move(text), f.palette.text));
    }

    // The display list is cached on the diff, the collapse setting and the expanded blocks.
    // settle_text_view must run before the inputs are built, since they read the first row it
    // settles. Each item's key serves as its first comparison row.
    const std::shared_ptr<const views::DisplayList> items =
        app.view_cache.display_list(diff, app.settings.collapse_unchanged, app.text_view.expanded_blocks);
    app.settle_text_view(items->size(),
                         [&](std::size_t i) { return static_cast<std::size_t>((*items)[i].key()); });

    const views::DiffViewInputs in{.current_hunk = app.current_hunk,
                                   .diff = diff,
                                   .items = items,
                                   .measure = app.view_cache.line_measure(diff),
                                   .metrics = app.text_view.text_metrics,
                                   .hits = app.text_view.text_hits,
                                   .long_lines = app.view_cache.long_lines(diff),
                                   .first_row = app.text_view.text_first_row,
                                   .scroll_x = app.text_view.text_scroll_x,
                                   .palette = f.palette,
                                   .colors = f.colors};
    // The lambda captures the inputs by value, so painting draws from this frame's snapshot; the
    // diff and display list stay alive through their shared pointers.
    ui::Canvas paint = ui::canvas([in](ui::Bounds bounds, ui::Window& window, ui::App&) {
        views::paint_diff_rows(in, bounds, window);
    });
    ui::Div view =
        ui::div()
            .id("diff-view")
            .flex_1()
            .min_h_0()
            .child(std::move(paint).size_full())
            .on_mouse_down(
                ui::MouseButton::Left,
                f.cx.listener([](TavloApp& self, const ui::MouseDownEvent& e, ui::Window&, Cx& cx) {
                    // Each handler notifies only when its views helper reports that something
                    // changed.
                    if (views::diff_view_mouse_down(e.position, *self.text_view.text_metrics,
                                                    *self.text_view.text_hits, self.text_view.position()))
                        cx.notify();
                }))
            .on_mouse_move(
                f.cx.listener([](TavloApp& self, const ui::MouseMoveEvent& e, ui::Window&, Cx& cx) {
                    if (views::drag_scrollbar(e.position, e.pressed_button, *self.text_view.text_metrics,
                                              self.text_view.position()))
                        cx.notify();
                }))
            .on_mouse_up(ui::MouseButton::Left,
                         f.cx.listener([](TavloApp& self, const ui::MouseUpEvent&, ui::Window&, Cx&) {
                             // Releasing the button only ends a scrollbar drag, so it asks for no
                             // redraw.
                             views::end_scrollbar_drag(self.text_view.position());
                         }))
            .on_scroll_wheel(
                f.cx.listener([](TavloApp& self, const ui::ScrollWheelEvent& e, ui::Window&, Cx& cx) {
                    if (views::scroll_diff_view(e, *self.text_view.text_metrics, self.text_view.position()))
                        cx.notify();
                }));
    // The diff view comes last in the column and takes the remaining height, with flex_1 and
    // min_h_0.
    return std::move(column).child(std::move(view));
}

} // namespace tavlo::app::detail
