/*
 * Builds the general box element over three passes. request_layout settles this frame's style,
 * applying hover, drag-over and press refinements keyed by the element's global id, and requests
 * layout for the children before itself. prepaint adds a hitbox when the element is interactive
 * and, for scrolling elements with an id, measures how far the children reach and clamps the
 * stored offset. paint draws background and border, opens a dispatch node and registers listeners.
 * Each pass pushes and pops id, text style, offset and mask around the children in matching order.
 */
#include "ui/div.hpp"

#include "sys/check.hpp"

#include <algorithm>

namespace tavlo::ui {

namespace {

// The scroll position of an element with overflow scrolling, and how far its content reaches.
struct ScrollState {
    // How far the content is scrolled; prepaint clamps each axis to 0..max.
    Point offset;
    // How far the children, plus padding, reach past the box's right and bottom edges.
    Size max;
};

} // namespace

// One shared empty instance lets readers avoid a null check without allocating per element.
const Div::Interactivity& Div::no_interactivity() {
    static const Interactivity none;
    return none;
}

std::string Div::require_id(const char* what) const {
    TAVLO_CHECK(m_id.has_value(), "an element with this behaviour needs an id", what);
    return *m_id;
}

// Decides whether prepaint inserts a hitbox; an id alone is enough.
bool Div::is_interactive() const {
    const Interactivity& in = m_interactivity ? *m_interactivity : no_interactivity();
    return m_id || in.focus || !in.mouse_down.empty() || !in.mouse_up.empty() || !in.mouse_up_out.empty() ||
           !in.mouse_move.empty() || !in.scroll.empty() || m_style.cursor || in.drop;
}

LayoutId Div::request_layout(Window& window, App& app) {
    const Interactivity& in = m_interactivity ? *m_interactivity : no_interactivity();
    // These behaviours find the element again next frame by id.
    if ((in.hover_style || in.active_style || in.drag_over_style || !in.click.empty() || in.tooltip) && !m_id)
        require_id("hover, press, drag-over, click or tooltip behaviour");
    // The id is pushed before global_id is read, so the global id includes this element's own id.
    if (m_id)
        window.push_id(*m_id);
    m_global_id = m_id ? window.global_id() : std::string();
    // Dropped each frame so last frame's hover or press look cannot linger.
    m_refined.reset();
    if (m_id) {
        auto refine = [&](const std::function<void(Style&)>& f) {
            if (!m_refined)
                m_refined = m_style;
            f(*m_refined);
        };
        if (in.hover_style || in.drag_over_style)
            window.note_hover_style(m_global_id);
        if (in.active_style)
            window.note_active_style(m_global_id);
        bool hovered = window.is_hovered_id(m_global_id);
        // Drag-over wins while an external drag is active; hover applies only when none is; press
        // refines on top of either.
        if (in.drag_over_style && hovered && window.is_external_drag_active())
            refine(in.drag_over_style);
        else if (in.hover_style && hovered && !window.is_external_drag_active())
            refine(in.hover_style);
        if (in.active_style && window.is_pressed_id(m_global_id))
            refine(in.active_style);
    }
    // Children lay out under this element's text style, so it is pushed before their requests and
    // popped after.
    window.push_text_style(computed().text);
    std::vector<LayoutId> ids;
    ids.reserve(m_children.size());
    for (auto& c : m_children)
        ids.push_back(c.request_layout(window, app));
    window.pop_text_style();
    if (m_id)
        window.pop_id();
    // The element's own layout comes last because it needs the children's layout ids.
    return window.request_layout(computed(), ids);
}

void Div::prepaint(Bounds bounds, Window& window, App& app) {
    if (m_id)
        window.push_id(*m_id);
    if (is_interactive())
        m_hitbox = window.insert_hitbox(bounds, m_global_id);
    window.push_text_style(computed().text);
    bool scrolls =
        m_id && (computed().overflow_x == Overflow::Scroll || computed().overflow_y == Overflow::Scroll);
    if (scrolls) {
        // Scroll state lives in the window under the global id, carrying the offset across frames.
        auto& state = window.element_state<ScrollState>(m_global_id);
        // Starting at the box's own edges keeps max at or above zero.
        float right = bounds.right(), bottom = bounds.bottom();
        for (auto& c : m_children) {
            Bounds cb = window.layout_bounds(c.layout_id());
            right = std::max(right, cb.right() + computed().padding.right);
            bottom = std::max(bottom, cb.bottom() + computed().padding.bottom);
        }
        // Bottom 100 with a child reaching 240 and padding 10: max.height is 150, and an offset of
        // 200 clamps to 150.
        state.max = {right - bounds.right(), bottom - bounds.bottom()};
        state.offset.x = std::clamp(state.offset.x, 0.0f, state.max.width);
        state.offset.y = std::clamp(state.offset.y, 0.0f, state.max.height);
        m_scroll_offset = state.offset;
        // A negative offset shifts the children up and left by the scroll amount.
        window.push_offset({-m_scroll_offset.x, -m_scroll_offset.y});
    }
    // Clipping masks only the children; the popping below mirrors the pushes.
    if (computed().clips())
        window.push_content_mask(bounds);
    for (auto& c : m_children)
        c.prepaint(window, app);
    if (computed().clips())
        window.pop_content_mask();
    if (scrolls)
        window.pop_offset();
    window.pop_text_style();
    if (m_id)
        window.pop_id();
}

void Div::paint(Bounds bounds, Window& window, App& app) {
    const Interactivity& in = m_interactivity ? *m_interactivity : no_interactivity();
    if (m_id)
        window.push_id(*m_id);
    const Style& s = computed();
    bool has_border = s.border_widths.top > 0 || s.border_widths.right > 0 || s.border_widths.bottom > 0 ||
                      s.border_widths.left > 0;
    if (s.background || has_border) {
        Quad q;
        q.bounds = bounds;
        // With only a border, the background falls back to all-zero Rgba, which has zero alpha.
        q.background = s.background.value_or(Rgba{});
        q.border_color = s.border_color;
        q.border_widths = s.border_widths;
        q.corner_radii = s.corner_radii;
        window.paint_quad(q);
    }
    if (in.selector)
        window.record_painted_bounds(*in.selector, bounds);

    // A node is opened for key context, focus or actions, and ended after the children so their
    // nodes nest inside it.
    bool dispatch_node = in.key_context || in.focus || !in.actions.empty();
    if (dispatch_node) {
        window.begin_dispatch_node(in.key_context, in.focus ? in.focus->id() : 0);
        for (auto& [type, l] : in.actions)
            window.on_action(type, l);
    }
    // Listeners go in only when prepaint created a hitbox.
    if (m_hitbox)
        paint_listeners(window);

    window.push_text_style(s.text);
    bool scrolls = m_id && (s.overflow_x == Overflow::Scroll || s.overflow_y == Overflow::Scroll);
    // Reuses the offset prepaint settled, so painted children match their prepaint positions.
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
    const Interactivity& in = m_interactivity ? *m_interactivity : no_interactivity();
    // Each listener captures the hitbox by value; the lambdas keep no reference to this element.
    Hitbox hitbox = *m_hitbox;
    if (computed().cursor)
        window.set_cursor_style(*computed().cursor, hitbox);
    if (in.tooltip)
        window.set_tooltip(hitbox, m_global_id, in.tooltip);
    if (in.drop)
        window.on_drop(hitbox, in.drop);
    if (in.focus)
        window.focus_on_press(hitbox, *in.focus);

    for (auto& [button, f] : in.mouse_down)
        window.on_mouse_event(
            [hitbox, button, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* down = std::get_if<MouseDownEvent>(&e);
                if (down && phase == DispatchPhase::Bubble && down->button == button && w.is_hovered(hitbox))
                    f(*down, w, app);
            });
    for (auto& [button, f] : in.mouse_up)
        window.on_mouse_event(
            [hitbox, button, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* up = std::get_if<MouseUpEvent>(&e);
                if (up && phase == DispatchPhase::Bubble && up->button == button && w.is_hovered(hitbox))
                    f(*up, w, app);
            });
    for (auto& [button, f] : in.mouse_up_out)
        window.on_mouse_event(
            [hitbox, button, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* up = std::get_if<MouseUpEvent>(&e);
                // Capture phase with the pointer outside, so the release is seen even when nothing
                // under it passes it along.
                if (up && phase == DispatchPhase::Capture && up->button == button && !w.is_hovered(hitbox))
                    f(*up, w, app);
            });
    for (auto& f : in.mouse_move)
        window.on_mouse_event([hitbox, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
            auto* move = std::get_if<MouseMoveEvent>(&e);
            if (move && phase == DispatchPhase::Bubble && w.is_hovered(hitbox))
                f(*move, w, app);
        });
    for (auto& f : in.scroll)
        window.on_mouse_event([hitbox, f](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
            auto* wheel = std::get_if<ScrollWheelEvent>(&e);
            if (wheel && phase == DispatchPhase::Bubble && w.is_hovered(hitbox))
                f(*wheel, w, app);
        });
    for (auto& f : in.click)
        window.on_mouse_event(
            [hitbox, f, id = m_global_id](const PlatformInput& e, DispatchPhase phase, Window& w, App& app) {
                auto* up = std::get_if<MouseUpEvent>(&e);
                if (!up || phase != DispatchPhase::Bubble || up->button != MouseButton::Left ||
                    !w.is_hovered(hitbox))
                    return;
                // A click also needs this element's id recorded as pressed and a left press held,
                // so a press elsewhere then a release here is ignored.
                if (!w.is_pressed_id(id) || !w.mouse_down() || w.mouse_down()->button != MouseButton::Left)
                    return;
                f(ClickEvent{*w.mouse_down(), *up}, w, app);
            });

    bool scrolls = computed().overflow_x == Overflow::Scroll || computed().overflow_y == Overflow::Scroll;
    if (scrolls && m_id) {
        bool x = computed().overflow_x == Overflow::Scroll, y = computed().overflow_y == Overflow::Scroll;
        window.on_mouse_event(
            [hitbox, x, y, id = m_global_id](const PlatformInput& e, DispatchPhase phase, Window& w, App&) {
                auto* wheel = std::get_if<ScrollWheelEvent>(&e);
                if (!wheel || phase != DispatchPhase::Bubble || !w.is_hovered(hitbox))
                    return;
                // The state saved last frame, the same one prepaint clamps; without one, nothing
                // scrolls.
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
                // Redraws so the next prepaint applies the changed offset.
                w.refresh();
            });
    }
}

} // namespace tavlo::ui
