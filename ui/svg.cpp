/*
 * Lays out and paints two asset elements: an Svg resolves its tint from the window's text style
 * refined by its own, while an Img only requests a box.
 */
#include "ui/svg.hpp"

#include "ui/window.hpp"

namespace tavlo::ui {

LayoutId Svg::request_layout(Window& window, App&) {
    TextStyle inherited = window.text_style();
    inherited.refine(m_style.text);
    m_color = inherited.color;
    return window.request_layout(m_style, {});
}

void Svg::paint(Bounds bounds, Window& window, App&) {
    window.paint_svg(bounds, m_asset, m_color);
}

LayoutId Img::request_layout(Window& window, App&) {
    return window.request_layout(m_style, {});
}

void Img::paint(Bounds bounds, Window& window, App&) {
    window.paint_image(bounds, m_asset);
}

} // namespace tavlo::ui
