#include "ui/window.hpp"
#include "ui/window_state.hpp"

#include <algorithm>

namespace tavlo::ui {

bool Window::has_tooltip() const {
    return m_state->tooltip.has_value();
}

void Window::paint_tooltip(App& app) {
    const auto& tooltip = m_state->tooltip;
    if (!tooltip)
        return;
    AnyElement tip = tooltip->view.render(*this, app);
    LayoutId id = tip.request_layout(*this, app);
    Size viewport = viewport_size();
    m_layout.compute_layout(id, viewport);
    Size size = m_layout.bounds(id).size;
    // Below the pointer, kept inside the window; above the pointer when there is no room below.
    Point at = tooltip->position + Point{0, 20};
    at.x = std::max(0.0f, std::min(at.x, viewport.width - size.width));
    if (at.y + size.height > viewport.height)
        at.y = std::max(0.0f, tooltip->position.y - size.height - 4);
    m_layout.compute_layout(id, viewport, at);
    m_masks.clear();
    tip.prepaint(*this, app);
    tip.paint(*this, app);
}

const Window::TooltipRegion* Window::tooltip_region() const {
    // The innermost one: later regions were painted inside or above earlier ones.
    for (auto it = m_frame.tooltips.rbegin(); it != m_frame.tooltips.rend(); ++it)
        if (is_hovered(it->hitbox))
            return &*it;
    return nullptr;
}

void Window::set_tooltip(const Hitbox& hitbox, const std::string& global_id, TooltipBuilder builder) {
    m_next.tooltips.push_back({hitbox, global_id, std::move(builder)});
}

} // namespace tavlo::ui
