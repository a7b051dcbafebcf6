/*
 * Builds the body of binary mode. Until both files and a byte diff exist, it shows an empty-state
 * prompt. Otherwise it builds a column with an optional notice above a hex canvas. The canvas
 * paints rows from a snapshot of the app's hex view state and scrolls on the mouse wheel.
 */
#include "app/window_parts.hpp"
#include "ui/canvas.hpp"
#include "views/hex_view.hpp"
#include "views/scrolling.hpp"
#include "views/side_header.hpp"
#include "views/widgets.hpp"

#include <memory>

namespace tavlo::app::detail {

using views::colour;

ui::AnyElement binary_body(const Frame& f) {
    TavloApp& app = f.app;
    if (!app.binary_file[0] || !app.binary_file[1] || !app.byte_diff)
        return views::render_empty_state(f.palette, std::string(f.t.binary_empty_title),
                                         std::string(f.t.binary_empty_hint), "icons/code.svg", std::nullopt);
    const std::shared_ptr<const engine::ByteDiff> diff = app.byte_diff;
    ui::Div column = ui::div().size_full().flex_col();
    if (!diff->ranges.empty()) {
        // When there are differences, a notice appears only if the lengths differ. Equal lengths
        // with differences show no notice, and an empty range list means the files are identical.
        if (diff->left_len != diff->right_len)
            std::move(column).child(views::render_notice(
                f.colors.changed_line.to_rgba(),
                f.t.binary_sizes_differ(f.t.n_bytes(diff->left_len), f.t.n_bytes(diff->right_len)),
                f.palette.text));
    } else {
        std::move(column).child(views::render_notice(f.colors.added_line.to_rgba(),
                                                     std::string(f.t.binary_identical), f.palette.text));
    }
    // This runs before hex_view's fields are read into the inputs below, so the inputs carry
    // whatever it sets.
    app.settle_hex_view();
    auto empty = std::make_shared<const std::string>();
    // A side whose bytes pointer is null paints as one shared empty buffer, so the painter never
    // sees a null buffer.
    const auto bytes = [&](Side side) {
        const auto& b = app.binary_file[side]->bytes;
        return b ? b : empty;
    };
    const views::HexViewInputs in{.current_range = app.current_range,
                                  .left = bytes(Side::Left),
                                  .right = bytes(Side::Right),
                                  .diff = diff,
                                  .metrics = app.hex_view.hex_metrics,
                                  .first_row = app.hex_view.hex_first_row,
                                  .scroll_x = app.hex_view.hex_scroll_x,
                                  .palette = f.palette,
                                  .colors = f.colors};
    // The canvas captures the inputs by value, so painting uses this frame's snapshot of the
    // state.
    ui::Canvas paint = ui::canvas(
        [in](ui::Bounds bounds, ui::Window& window, ui::App&) { views::paint_hex_rows(in, bounds, window); });
    return std::move(column).child(
        ui::div()
            .id("hex-view")
            .flex_1()
            .min_h_0()
            .child(std::move(paint).size_full())
            .on_scroll_wheel(
                f.cx.listener([](TavloApp& self, const ui::ScrollWheelEvent& e, ui::Window&, Cx& cx) {
                    // The view redraws only when scroll_hex_view reports a change in position.
                    if (views::scroll_hex_view(e, *self.hex_view.hex_metrics, self.hex_view.position()))
                        cx.notify();
                })));
}

} // namespace tavlo::app::detail
