#include "views/widgets.hpp"

#include "catalog/lang.hpp"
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
    if (label.empty())
        return std::move(container).w_px(s_button_height).justify_center().child(
            icon(std::move(icon_path), s_button_icon, color));
    return std::move(container)
        .pl(6)
        .pr(8)
        .gap(6)
        .text_size(13)
        .text_color(color)
        .child(icon(std::move(icon_path), s_button_icon, color))
        .child(std::string(label));
}

} // namespace

const char* ui_font_family() {
    switch (catalog::current_lang) {
    case catalog::Lang::ko:
        return "Malgun Gothic";
    case catalog::Lang::zh_cn:
        return "Microsoft YaHei UI";
    default:
        return "Yu Gothic UI";
    }
}

ui::Div button_base(std::string id, bool enabled, bool active, const app::Palette& palette) {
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

ui::Div header_button_base(std::string_view name, size_t side, ui::Rgba hover, ui::Rgba pressed) {
    return button_row()
        .id(name, side)
        .cursor(ui::CursorStyle::PointingHand)
        .hover([hover](ui::Style& s) { s.background = hover; })
        .active([pressed](ui::Style& s) { s.background = pressed; });
}

ui::Div toolbar_button(std::string id, std::string icon_path, std::string_view label, std::string tooltip,
                       bool enabled, bool active, const app::Palette& palette) {
    ui::Rgba color = !enabled ? colour(palette.text_disabled) : active ? colour(palette.accent) : colour(palette.text);
    ui::Div container = button_base(std::move(id), enabled, active, palette).h_px(s_button_height).tooltip(
        build_tooltip(tooltip));
    ui::Div button = button_content(std::move(container), std::move(icon_path), label, color);
    return register_label(std::move(button), label.empty() ? std::move(tooltip) : std::string(label));
}

ui::Div header_button(std::string_view name, size_t side, std::string icon_path, std::string_view label,
                      std::string tooltip, const app::Palette& palette) {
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

ui::Div truncated_label(ui::Rgba color, std::string text) {
    return ui::div().min_w_0().overflow_hidden().text_size(12).text_color(color).text_ellipsis().child(
        std::move(text));
}

ui::AnyElement Tip::render(ui::Window&, ui::Context<Tip>& cx) {
    const bool dark = app::dark_theme(cx.app);
    const ui::Rgba background = ui::rgb(dark ? 0x2e2d33 : 0xf1eff7);
    const ui::Rgba border = ui::rgb(dark ? 0x646269 : 0xceccd5);
    const ui::Rgba text_color = ui::rgb(dark ? 0xf1eff7 : 0x1b1a20);
    return ui::div()
        .max_w(ui::Length::px(s_tip_max_width))
        .px(8)
        .py(4)
        .rounded(4)
        .border(1)
        .border_color(border)
        .bg(background)
        .text_color(text_color)
        .text_size(12)
        .font_family(ui_font_family())
        .child(*text);
}

ui::TooltipBuilder build_tooltip(std::string text) {
    auto shared = std::make_shared<const std::string>(std::move(text));
    return [shared](ui::Window&, ui::App& app) {
        return ui::AnyView(app.new_entity<Tip>([&](auto&) { return Tip{shared}; }));
    };
}

} // namespace tavlo::views
