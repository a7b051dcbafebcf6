/*
 * Requests a layout leaf sized only by the canvas's style.
 */
#include "ui/canvas.hpp"

#include "ui/window.hpp"

namespace tavlo::ui {

LayoutId Canvas::request_layout(Window& window, App&) {
    return window.request_layout(m_style, {});
}

} // namespace tavlo::ui
