/*
 * Shared building blocks of the toolbar and side headers: button rows with an icon and optional
 * label, icons, legend items, truncated labels and tooltips. Toolbar and header buttons both go
 * through button_content for layout and register_label for their label, and differ in how the row
 * reacts: toolbar buttons follow enabled and active flags, header buttons always react. A tooltip
 * is a Tip view created each time its builder runs, all of them sharing one string.
 */
#include "views/widgets.hpp"

#include "catalog/lang.hpp"
#include "theme/dark_theme.hpp"
#include "theme/ui_font.hpp"
#include "views/label_registry.hpp"

namespace tavlo::views {

namespace {

constexpr float s_button_height = 28;
constexpr float s_button_icon = 18;
constexpr float s_tip_max_width = 420;

ui::Div button_row() {
    return ui::div().flex_row().flex_none().items_center().rounded(4);
}

ui::Div button_content(ui::Div&& container, std::string icon_path, std::string_view label, ui::Rgba color) {
    // An empty label gives a square 28-pixel button with the icon centred; otherwise the row sizes
    // to icon and text.
    if (label.empty())
        return std::move(container)
            .w_px(s_button_height)
            .justify_center()
            .child(icon(std::move(icon_path), s_button_icon, color));
    return std::move(container)
        .pl(6)
        .pr(8)
        .gap(6)
        .text_size(13)
        .whitespace_nowrap()
        .text_color(color)
        .child(icon(std::move(icon_path), s_button_icon, color))
        .child(std::string(label));
}

} // namespace

ui::Div button_base(std::string id, bool enabled, bool active, const theme::Palette& palette) {
    // Active rows get the selected background; only enabled rows get the pointing cursor and the
    // hover and pressed colours, so a disabled button does not react to the pointer.
    return button_row()
        .id(std::move(id))
        .when(active, [&](ui::Div& d) { std::move(d).bg(colour(palette.selected_bg)); })
        .when(enabled, [&](ui::Div& d) {
            ui::Rgba hover = colour(palette.hover_bg);
            ui::Rgba pressed = colour(palette.pressed_bg);
            std::move(d)
                .cursor(ui::CursorStyle::PointingHand)
                .hover([hover](ui::Style& s) { s.background = hover; })
                .active([pressed](ui::Style& s) { s.background = pressed; });
        });
}

ui::Div header_button_base(std::string_view name, engine::Side side, ui::Rgba hover, ui::Rgba pressed) {
    // Header buttons have no enabled state; the id pairs the name with the side's index so both
    // sides' buttons stay distinct.
    return button_row()
        .id(name, engine::index(side))
        .cursor(ui::CursorStyle::PointingHand)
        .hover([hover](ui::Style& s) { s.background = hover; })
        .active([pressed](ui::Style& s) { s.background = pressed; });
}

ui::Div toolbar_button(std::string id, std::string icon_path, std::string_view label, std::string tooltip,
                       bool enabled, bool active, const theme::Palette& palette) {
    // Disabled wins over active: a disabled active button is drawn in the disabled colour.
    ui::Rgba color = !enabled ? colour(palette.text_disabled)
                     : active ? colour(palette.accent)
                              : colour(palette.text);
    ui::Div container = button_base(std::move(id), enabled, active, palette)
                            .h_px(s_button_height)
                            .tooltip(build_tooltip(tooltip));
    ui::Div button = button_content(std::move(container), std::move(icon_path), label, color);
    // Icon-only buttons register their tooltip as the label, as they show no text.
    return register_label(std::move(button), label.empty() ? std::move(tooltip) : std::string(label));
}

ui::Div header_button(std::string_view name, engine::Side side, std::string icon_path, std::string_view label,
                      std::string tooltip, const theme::Palette& palette) {
    ui::Div container = header_button_base(name, side, colour(palette.hover_bg), colour(palette.pressed_bg))
                            .h_px(s_button_height)
                            .tooltip(build_tooltip(tooltip));
    ui::Div button = button_content(std::move(container), std::move(icon_path), label, colour(palette.text));
    return register_label(std::move(button), label.empty() ? std::move(tooltip) : std::string(label));
}

ui::Svg icon(std::string asset_path, float size, ui::Rgba color) {
    return ui::svg(std::move(asset_path)).size_px(size).flex_none().text_color(color);
}

ui::Div legend_item(ui::Rgba color, std::string text) {
    return ui::div()
        .flex_row()
        .items_center()
        .gap(6)
        .child(ui::div().size_px(8).flex_none().rounded(2).bg(color))
        .child(ui::div().text_size(12).whitespace_nowrap().child(std::move(text)));
}

// Takes no more width than its parent allows and ends long text with an ellipsis, with no tooltip
// of its own.
ui::Div truncated_label(ui::Rgba color, std::string text) {
    return ui::div().min_w_0().overflow_hidden().text_size(12).text_color(color).text_ellipsis().child(
        std::move(text));
}

ui::AnyElement Tip::render(ui::Window&, ui::Context<Tip>& cx) {
    // The tip is a view of its own, shown by the window outside the frame's tree, so it reads the flag.
    const theme::Palette palette = theme::palette(theme::dark_theme(cx.app));
    // Capped at 420 pixels wide; the font follows the current language, read at render time.
    return ui::div()
        .max_w(ui::Length::px(s_tip_max_width))
        .px(8)
        .py(4)
        .rounded(4)
        .border(1)
        .border_color(colour(palette.border_strong))
        .bg(colour(palette.surface_alt))
        .text_color(colour(palette.text))
        .text_size(12)
        .font_family(theme::ui_font_family(catalog::current_lang))
        .child(*text);
}

ui::TooltipBuilder build_tooltip(std::string text) {
    // The text lives in a shared const string, so each time the window runs the builder a new Tip
    // entity shares it rather than holding its own copy.
    auto shared = std::make_shared<const std::string>(std::move(text));
    return [shared](ui::Window&, ui::App& app) {
        return ui::AnyView(app.new_entity<Tip>([&](auto&) { return Tip{shared}; }));
    };
}

} // namespace tavlo::views
