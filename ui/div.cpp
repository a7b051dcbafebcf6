#include "ui/div.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tavlo::ui {

namespace {

// The scroll position of an element with overflow scrolling, and how far its content reaches.
struct ScrollState {
    Point offset;
    Size max;
};

} // namespace

std::string Div::require_id(const char* what) const {
    if (!m_id) {
        std::fprintf(stderr, "an element with %s needs an id\n", what);
        std::abort();
    }
    return *m_id;
}

bool Div::is_interactive() const {
    return m_id || !m_mouse_down.empty() || !m_mouse_up.empty() || !m_mouse_up_out.empty() ||
           !m_mouse_move.empty() || !m_scroll.empty() || m_style.cursor || m_drop;
}

LayoutId Div::request_layout(Window& window, App& app) {
    if ((m_hover_style || m_active_style || m_drag_over_style || !m_click.empty() || m_tooltip) && !m_id)
        require_id("hover, press, drag-over, click or tooltip behaviour");
    if (m_id)
        window.push_id(*m_id);
    m_global_id = m_id ? window.global_id() : std::string();
    m_computed = m_style;
    if (m_id) {
        bool hovered = window.is_hovered_id(m_global_id);
        if (m_drag_over_style && hovered && window.is_external_drag_active())
            m_drag_over_style(m_computed);
        else if (m_hover_style && hovered && !window.is_external_drag_active())
            m_hover_style(m_computed);
        if (m_active_style && window.is_pressed_id(m_global_id))
            m_active_style(m_computed);
    }
    window.push_text_style(m_computed.text);
    std::vector<LayoutId> ids;
    ids.reserve(m_children.size());
    for (auto& c : m_children)
        ids.push_back(c.request_layout(window, app));
    window.pop_text_style();
    if (m_id)
        window.pop_id();
    return window.request_layout(m_computed, ids);
}

void Div::prepaint(Bounds bounds, Window& window, App& app) {
    if (m_id)
        window.push_id(*m_id);
    if (is_interactive())
        m_hitbox = window.insert_hitbox(bounds, m_global_id);
    window.push_text_style(m_computed.text);
    bool scrolls =
        m_id && (m_computed.overflow_x == Overflow::Scroll || m_computed.overflow_y == Overflow::Scroll);
    if (scrolls) {
        auto& state = window.element_state<ScrollState>(m_global_id);
        float right = bounds.right(), bottom = bounds.bottom();
        for (auto& c : m_children) {
            Bounds cb = window.layout_bounds(c.layout_id());
            right = std::max(right, cb.right() + m_computed.padding.right);
            bottom = std::max(bottom, cb.bottom() + m_computed.padding.bottom);
        }
        state.max = {right - bounds.right(), bottom - bounds.bottom()};
        state.offset.x = std::clamp(state.offset.x, 0.0f, state.max.width);
        state.offset.y = std::clamp(state.offset.y, 0.0f, state.max.height);
        m_scroll_offset = state.offset;
        window.push_offset({-m_scroll_offset.x, -m_scroll_offset.y});
    }
    if (m_computed.clips())
        window.push_content_mask(bounds);
    for (auto& c : m_children)
        c.prepaint(window, app);
    if (m_computed.clips())
        window.pop_content_mask();
    if (scrolls)
        window.pop_offset();
    window.pop_text_style();
    if (m_id)
        window.pop_id();
}

void Div::paint(Bounds bounds, Window& window, App& app) {
    if (m_id)
        window.push_id(*m_id);
    const Style& s = m_computed;
    bool has_border = s.border_widths.top > 0 || s.border_widths.right > 0 || s.border_widths.bottom > 0 ||
                      s.border_widths.left > 0;
    if (s.background || has_border) {
        Quad q;
        q.bounds = bounds;
        q.background = s.background.value_or(Rgba{});
        q.border_color = s.border_color;
        q.border_widths = s.border_widths;
        q.corner_radii = s.corner_radii;
        window.paint_quad(q);
    }
    if (m_selector)
        window.record_painted_bounds(*m_selector, bounds);

    bool dispatch_node = m_key_context || m_focus || !m_actions.empty();
    if (dispatch_node) {
        window.begin_dispatch_node(m_key_context, m_focus ? m_focus->id() : 0);
        for (auto& [type, l] : m_actions)
            window.on_action(type, l);
    }
    if (m_hitbox)
        paint_listeners(window);

    window.push_text_style(s.text);
    bool scrolls = m_id && (s.overflow_x == Overflow::Scroll || s.overflow_y == Overflow::Scroll);
    if (scrolls)
        window.push_offset({-m_scroll_offset.x, -m_scroll_offset.y});
    if (s.clips())
        window.push_content_mask(bounds);
    for (auto& c : m_children)
        c.paint(window, app);
    if (s.clips())
        window.pop_content_mask();
    if (scrolls)
        window.pop_offset();
    window.pop_text_style();
    if (dispatch_node)
        window.end_dispatch_node();
    if (m_id)
        window.pop_id();
}

void Div::paint_listeners(Window& window) {
    Hitbox hitbox = *m_hitbox;
    if (m_computed.cursor)
        window.set_cursor_style(*m_computed.cursor, hitbox);
    if (m_tooltip)
        window.set_tooltip(hitbox, m_global_id, m_tooltip);
    if (m_drop)
        window.on_drop(hitbox, m_drop);

    for (auto& [button, f] : m_mouse_down)
        window.on_mouse_event(
            [hitbox, button, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* down = std::get_if<MouseDownEvent>(&e);
                if (down && phase == DispatchPhase::Bubble && down->button == button && w.is_hovered(hitbox))
                    f(*down, w, app);
            });
    for (auto& [button, f] : m_mouse_up)
        window.on_mouse_event(
            [hitbox, button, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* up = std::get_if<MouseUpEvent>(&e);
                if (up && phase == DispatchPhase::Bubble && up->button == button && w.is_hovered(hitbox))
                    f(*up, w, app);
            });
    for (auto& [button, f] : m_mouse_up_out)
        window.on_mouse_event(
            [hitbox, button, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* up = std::get_if<MouseUpEvent>(&e);
                if (up && phase == DispatchPhase::Capture && up->button == button && !w.is_hovered(hitbox))
                    f(*up, w, app);
            });
    for (auto& f : m_mouse_move)
        window.on_mouse_event([hitbox, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
            auto* move = std::get_if<MouseMoveEvent>(&e);
            if (move && phase == DispatchPhase::Bubble && w.is_hovered(hitbox))
                f(*move, w, app);
        });
    for (auto& f : m_scroll)
        window.on_mouse_event([hitbox, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
            auto* wheel = std::get_if<ScrollWheelEvent>(&e);
            if (wheel && phase == DispatchPhase::Bubble && w.is_hovered(hitbox))
                f(*wheel, w, app);
        });
    for (auto& f : m_click)
        window.on_mouse_event(
            [hitbox, f, id = m_global_id](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* up = std::get_if<MouseUpEvent>(&e);
                if (!up || phase != DispatchPhase::Bubble || up->button != MouseButton::Left ||
                    !w.is_hovered(hitbox))
                    return;
                if (!w.is_pressed_id(id) || !w.mouse_down() || w.mouse_down()->button != MouseButton::Left)
                    return;
                f(ClickEvent{*w.mouse_down(), *up}, w, app);
            });

    bool scrolls = m_computed.overflow_x == Overflow::Scroll || m_computed.overflow_y == Overflow::Scroll;
    if (scrolls && m_id) {
        bool x = m_computed.overflow_x == Overflow::Scroll, y = m_computed.overflow_y == Overflow::Scroll;
        window.on_mouse_event(
            [hitbox, x, y, id = m_global_id](const PlatformInput& e, DispatchPhase phase, Window& w, App&) {
                auto* wheel = std::get_if<ScrollWheelEvent>(&e);
                if (!wheel || phase != DispatchPhase::Bubble || !w.is_hovered(hitbox))
                    return;
                auto* state = w.last_frame_state<ScrollState>(id);
                if (!state)
                    return;
                Point d = wheel->delta.pixels(w.line_height());
                // A plain wheel scrolls a row sideways.
                float dx = x && !y && d.x == 0 ? d.y : d.x;
                if (x)
                    state->offset.x = std::clamp(state->offset.x - dx, 0.0f, state->max.width);
                if (y)
                    state->offset.y = std::clamp(state->offset.y - d.y, 0.0f, state->max.height);
                w.refresh();
            });
    }
}

} // namespace tavlo::ui
