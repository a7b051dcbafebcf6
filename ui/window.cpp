#include "ui/window.hpp"

#include "ui/action.hpp"
#include "ui/app.hpp"
#include "ui/input.hpp"
#include "ui/input_handler.hpp"
#include "ui/platform.hpp"
#include "ui/subscription.hpp"
#include "ui/task.hpp"
#include "ui/view.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavlo::ui {

struct Window::TooltipRegion {
    Hitbox hitbox;
    std::string global_id;
    TooltipBuilder builder;
};

struct Window::State {
    struct ActiveTooltip {
        std::string global_id;
        AnyView view;
        Point position;
    };

    std::optional<AnyView> root;
    std::optional<MouseDownEvent> mouse_down;
    std::optional<ExternalPaths> external_drag;
    std::string tooltip_pending;
    // The element whose tooltip a press sent away; it stays away until the pointer moves on.
    std::string tooltip_dismissed;
    Task tooltip_timer;
    std::optional<ActiveTooltip> tooltip;
};

Window::Window(App& app, std::unique_ptr<PlatformWindow> platform_window, const WindowOptions& options)
    : m_app(app)
    , m_platform(std::move(platform_window))
    , m_state(std::make_unique<State>())
    , m_text_system(app.text_system()) {
    set_window_title(options.title);
    m_platform->request_frame();
}

Window::~Window() = default;

void Window::set_root(AnyView root) {
    m_state->root = std::move(root);
}

Size Window::viewport_size() const {
    return m_platform->content_size();
}

bool Window::is_dark_appearance() const {
    return m_platform->is_dark_appearance();
}

bool Window::is_external_drag_active() const {
    return m_state->external_drag.has_value();
}

const std::optional<MouseDownEvent>& Window::mouse_down() const {
    return m_state->mouse_down;
}

bool Window::has_tooltip() const {
    return m_state->tooltip.has_value();
}

void Window::set_window_title(std::string_view title) {
    m_title = std::string(title);
    m_platform->set_title(title);
}

void Window::refresh() {
    // A change made while the frame is drawn shows in the next one.
    if (m_drawing) {
        m_refresh_after_draw = true;
        return;
    }
    if (m_dirty)
        return;
    m_dirty = true;
    m_platform->request_frame();
}

void Window::prepare_first_frame() {
    if (m_frame_count == 0)
        m_platform->prepare_first_frame();
}

void Window::draw(App& app) {
    app.update([&](App&) {
        m_drawing = true;
        m_next = Frame{};
        m_layout.clear();
        m_text_styles.clear();
        m_ids.clear();
        m_masks.clear();
        m_offsets.clear();
        m_dispatch_stack.clear();
        m_element_depth = 0;
        m_next_states.clear();
        if (m_state->root) {
            AnyElement root = m_state->root->render(*this, app);
            LayoutId id = root.request_layout(*this, app);
            m_layout.compute_layout(id, viewport_size());
            root.prepaint(*this, app);
            // The window's own node: where keys go while nothing in the window is focused.
            begin_dispatch_node(std::nullopt, 0);
            root.paint(*this, app);
            end_dispatch_node();
            paint_tooltip(app);
        }
        m_frame = std::move(m_next);
        m_next = Frame{};
        m_states = std::move(m_next_states);
        m_next_states.clear();
        m_text_system.finish_frame();
        ++m_frame_count;
        m_drawing = false;
        m_dirty = false;
        if (std::exchange(m_refresh_after_draw, false))
            refresh();
        update_hover(app);
        m_platform->present(m_frame.scene);
    });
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

void Window::focus(const FocusHandle& handle) {
    FocusId id = handle.id();
    if (id == m_focused)
        return;
    FocusId old = m_focused;
    m_focused = id;
    refresh();
    if (!old)
        return;
    std::weak_ptr<std::vector<FocusOutListener>> listeners = m_focus_out;
    m_app.defer([this, listeners, old](App& app) {
        auto alive = listeners.lock();
        if (!alive)
            return;
        // Copied: a callback may subscribe or unsubscribe.
        auto current = *alive;
        for (auto& l : current)
            if (l.focus == old)
                l.callback(*this, app);
    });
}

void Window::blur() {
    focus(FocusHandle());
}

Subscription Window::on_focus_out(const FocusHandle& handle, std::function<void(Window&, App&)> callback) {
    std::uint64_t id = ++m_last_listener_id;
    m_focus_out->push_back({id, handle.id(), std::move(callback)});
    std::weak_ptr<std::vector<FocusOutListener>> listeners = m_focus_out;
    return Subscription([listeners, id] {
        if (auto l = listeners.lock())
            std::erase_if(*l, [id](const FocusOutListener& x) { return x.id == id; });
    });
}

bool Window::dispatch_input(const PlatformInput& input, App& app) {
    return app.update([&](App&) -> bool {
        if (auto* key = std::get_if<KeyDownEvent>(&input))
            return dispatch_keystroke(key->keystroke, app);
        if (std::holds_alternative<MouseExitEvent>(input)) {
            // Nothing is under a pointer that has gone: hover looks, the cursor and the tooltip go too.
            // A press keeps its state: its release still comes to this window.
            m_pointer_seen = false;
            update_hover(app);
            return true;
        }
        m_pointer_seen = true;
        if (auto* drop = std::get_if<FileDropEvent>(&input)) {
            m_mouse_position = drop->position;
            auto& drag = m_state->external_drag;
            switch (drop->kind) {
            case FileDropEvent::Kind::Entered:
                drag = ExternalPaths{drop->paths, drop->position};
                break;
            case FileDropEvent::Kind::Pending:
                if (drag)
                    drag->position = drop->position;
                break;
            case FileDropEvent::Kind::Submit:
                if (drag) {
                    ExternalPaths paths = *drag;
                    if (!drop->paths.empty())
                        paths.paths = drop->paths;
                    paths.position = drop->position;
                    drag.reset();
                    dispatch_drop(paths, app);
                }
                break;
            case FileDropEvent::Kind::Exited:
                drag.reset();
                break;
            }
            refresh();
            update_hover(app);
            return true;
        }
        if (auto* move = std::get_if<MouseMoveEvent>(&input)) {
            if (!m_pressed_button && move->position != m_mouse_position)
                m_state->tooltip_dismissed.clear();
            m_mouse_position = move->position;
            m_modifiers = move->modifiers;
            dispatch_mouse(input, app);
            update_hover(app);
        } else if (auto* down = std::get_if<MouseDownEvent>(&input)) {
            m_mouse_position = down->position;
            m_modifiers = down->modifiers;
            m_pressed_button = down->button;
            m_state->mouse_down = *down;
            if (const TooltipRegion* region = tooltip_region())
                m_state->tooltip_dismissed = region->global_id;
            std::set<std::string> pressed;
            for (const auto& [hitbox, id] : m_frame.hitboxes)
                if (!id.empty() && is_hovered(hitbox))
                    pressed.insert(id);
            if (look_changes(m_pressed_ids, pressed, m_frame.active_styled))
                refresh();
            m_pressed_ids = std::move(pressed);
            update_hover(app);
            focus_pressed_target();
            dispatch_mouse(input, app);
        } else if (auto* up = std::get_if<MouseUpEvent>(&input)) {
            m_mouse_position = up->position;
            m_modifiers = up->modifiers;
            dispatch_mouse(input, app);
            m_pressed_button.reset();
            if (look_changes(m_pressed_ids, {}, m_frame.active_styled))
                refresh();
            m_pressed_ids.clear();
            m_state->mouse_down.reset();
            update_hover(app);
        } else if (auto* wheel = std::get_if<ScrollWheelEvent>(&input)) {
            m_mouse_position = wheel->position;
            m_modifiers = wheel->modifiers;
            dispatch_mouse(input, app);
        }
        return true;
    });
}

void Window::dispatch_mouse(const PlatformInput& input, App& app) {
    // A copy: a listener may cause a new frame, which replaces the registered listeners.
    auto listeners = m_frame.mouse_listeners;
    m_propagate = true;
    for (auto& l : listeners) {
        l(input, DispatchPhase::Capture, *this, app);
        if (!m_propagate)
            return;
    }
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        (*it)(input, DispatchPhase::Bubble, *this, app);
        if (!m_propagate)
            return;
    }
}

void Window::focus_pressed_target() {
    // The innermost element under the pointer that tracks a handle takes the focus; later entries were
    // painted inside or above earlier ones.
    const auto& targets = m_frame.focus_targets;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (is_hovered(it->first)) {
            focus(it->second);
            return;
        }
}

bool Window::look_changes(const std::set<std::string>& before, const std::set<std::string>& after,
                          const std::set<std::string>& styled) {
    for (const std::string& id : before)
        if (!after.contains(id) && styled.contains(id))
            return true;
    for (const std::string& id : after)
        if (!before.contains(id) && styled.contains(id))
            return true;
    return false;
}

void Window::dispatch_drop(const ExternalPaths& paths, App& app) {
    auto listeners = m_frame.drop_listeners;
    // The innermost element under the pointer that accepts drops takes them.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (is_hovered(it->first)) {
            it->second(paths, *this, app);
            return;
        }
}

void Window::update_hover(App& app) {
    std::set<std::string> hovered;
    for (const auto& [hitbox, id] : m_frame.hitboxes)
        if (!id.empty() && is_hovered(hitbox))
            hovered.insert(id);
    if (hovered != m_hovered_ids) {
        if (look_changes(m_hovered_ids, hovered, m_frame.hover_styled))
            refresh();
        m_hovered_ids = std::move(hovered);
    }

    CursorStyle cursor = CursorStyle::Arrow;
    for (auto it = m_frame.cursors.rbegin(); it != m_frame.cursors.rend(); ++it)
        if (is_hovered(it->first)) {
            cursor = it->second;
            break;
        }
    if (cursor != m_cursor) {
        m_cursor = cursor;
        m_platform->set_cursor(cursor);
    }

    const TooltipRegion* region = tooltip_region();
    std::string id = region ? region->global_id : std::string();
    State& state = *m_state;
    if (id != state.tooltip_dismissed)
        state.tooltip_dismissed.clear();
    else
        id.clear();
    if (id == state.tooltip_pending)
        return;
    state.tooltip_pending = id;
    state.tooltip_timer.cancel();
    if (state.tooltip) {
        state.tooltip.reset();
        refresh();
    }
    if (id.empty() || m_pressed_button || state.external_drag)
        return;
    state.tooltip_timer = app.run_after(tooltip_delay, [this, id](App& app) {
        if (m_state->tooltip_pending != id)
            return;
        // Built from the last frame: what the element shows may have changed during the delay.
        const TooltipRegion* region = tooltip_region();
        if (!region || region->global_id != id)
            return;
        TooltipBuilder builder = region->builder;
        m_state->tooltip = State::ActiveTooltip{id, builder(*this, app), m_mouse_position};
        refresh();
    });
}

const Window::TooltipRegion* Window::tooltip_region() const {
    // The innermost one: later regions were painted inside or above earlier ones.
    for (auto it = m_frame.tooltips.rbegin(); it != m_frame.tooltips.rend(); ++it)
        if (is_hovered(it->hitbox))
            return &*it;
    return nullptr;
}

std::vector<size_t> Window::focus_path() const {
    const auto& nodes = m_frame.dispatch_nodes;
    if (nodes.empty())
        return {};
    // Without a focused element in the frame, keys go to the root element (when it takes any).
    size_t leaf = 0;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].of_root_element) {
            leaf = i;
            break;
        }
    if (m_focused)
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].focus == m_focused) {
                leaf = i;
                break;
            }
    std::vector<size_t> path;
    for (std::optional<size_t> n = leaf; n; n = nodes[*n].parent)
        path.push_back(*n);
    std::reverse(path.begin(), path.end());
    return path;
}

bool Window::dispatch_keystroke(const Keystroke& keystroke, App& app) {
    return app.update([&](App&) -> bool {
        std::vector<size_t> path = focus_path();
        std::vector<std::string> contexts;
        for (size_t n : path)
            if (m_frame.dispatch_nodes[n].key_context)
                contexts.push_back(*m_frame.dispatch_nodes[n].key_context);
        if (const KeyBinding* binding = app.keymap().match(keystroke, contexts)) {
            auto action = binding->action->clone();
            dispatch_action(*action, app);
            return true;
        }
        if (keystroke.key_char && !keystroke.modifiers.control && !keystroke.modifiers.alt) {
            if (InputHandler* handler = input_handler()) {
                handler->replace_text_in_range(std::nullopt, *keystroke.key_char, *this, app);
                return true;
            }
        }
        return false;
    });
}

void Window::dispatch_action(const Action& action, App& app) {
    app.update([&](App&) {
        std::vector<size_t> path = focus_path();
        // Copied per node: a listener may cause a new frame.
        std::vector<std::vector<ActionListener>> listeners(path.size());
        for (size_t k = 0; k < path.size(); ++k)
            for (auto& [type, l] : m_frame.dispatch_nodes[path[k]].action_listeners)
                if (type == action.type())
                    listeners[k].push_back(l);
        m_propagate = true;
        for (size_t k = 0; k < path.size(); ++k)
            for (auto& l : listeners[k]) {
                l(action, DispatchPhase::Capture, *this, app);
                if (!m_propagate)
                    return;
            }
        for (size_t k = path.size(); k-- > 0;)
            for (auto& l : listeners[k]) {
                l(action, DispatchPhase::Bubble, *this, app);
                if (!m_propagate)
                    return;
            }
    });
}

bool Window::should_close(App& app) {
    return !m_should_close || m_should_close(*this, app);
}

std::optional<Bounds> Window::painted_bounds(std::string_view selector) const {
    auto it = m_frame.painted_bounds.find(selector);
    if (it == m_frame.painted_bounds.end())
        return std::nullopt;
    return it->second;
}

Bounds Window::layout_bounds(LayoutId id) const {
    Bounds b = m_layout.bounds(id);
    b.origin = b.origin + element_offset();
    return b;
}

TextStyle Window::text_style() const {
    TextStyle style;
    for (const auto& r : m_text_styles)
        style.refine(r);
    return style;
}

float Window::line_height() const {
    return std::round(text_style().line_height_px());
}

void Window::push_id(std::string_view id) {
    std::string global = m_ids.empty() ? std::string(id) : m_ids.back() + "/" + std::string(id);
    m_ids.push_back(std::move(global));
}

void Window::pop_id() {
    m_ids.pop_back();
}

Bounds Window::content_mask() const {
    if (!m_masks.empty())
        return m_masks.back();
    return {{0, 0}, viewport_size()};
}

void Window::paint_quad(Quad quad) {
    quad.mask = content_mask();
    if (!quad.bounds.intersects(quad.mask))
        return;
    m_next.scene.primitives.push_back(std::move(quad));
}

void Window::paint_text(TextPrimitive text) {
    text.mask = content_mask();
    const LineLayout& l = *text.layout;
    Bounds extent{{text.origin.x, text.origin.y - l.ascent}, {l.width, l.ascent + l.descent}};
    if (!extent.intersects(text.mask))
        return;
    m_next.scene.primitives.push_back(std::move(text));
}

void Window::paint_path(StrokedPath path) {
    path.mask = content_mask();
    m_next.scene.primitives.push_back(std::move(path));
}

void Window::paint_svg(Bounds bounds, std::string asset, Rgba color) {
    Bounds mask = content_mask();
    if (!bounds.intersects(mask))
        return;
    m_next.scene.primitives.push_back(MonochromeSprite{bounds, mask, std::move(asset), color});
}

void Window::paint_image(Bounds bounds, std::string asset) {
    Bounds mask = content_mask();
    if (!bounds.intersects(mask))
        return;
    m_next.scene.primitives.push_back(ImageSprite{bounds, mask, std::move(asset)});
}

void Window::on_mouse_event(MouseListener listener) {
    m_next.mouse_listeners.push_back(std::move(listener));
}

void Window::set_tooltip(const Hitbox& hitbox, const std::string& global_id, TooltipBuilder builder) {
    m_next.tooltips.push_back({hitbox, global_id, std::move(builder)});
}

Hitbox Window::insert_hitbox(Bounds bounds, const std::string& global_id) {
    Hitbox hitbox{static_cast<std::uint32_t>(m_next.hitboxes.size() + 1), bounds.intersect(content_mask())};
    m_next.hitboxes.push_back({hitbox, global_id});
    return hitbox;
}

void Window::begin_dispatch_node(std::optional<std::string> key_context, FocusId focus) {
    DispatchNode node;
    if (!m_dispatch_stack.empty())
        node.parent = m_dispatch_stack.back();
    node.key_context = std::move(key_context);
    node.focus = focus;
    node.of_root_element = m_element_depth == 1 && m_dispatch_stack.size() == 1;
    m_next.dispatch_nodes.push_back(std::move(node));
    m_dispatch_stack.push_back(m_next.dispatch_nodes.size() - 1);
}

void Window::end_dispatch_node() {
    m_dispatch_stack.pop_back();
}

void Window::on_action(std::type_index type, ActionListener listener) {
    m_next.dispatch_nodes[m_dispatch_stack.back()].action_listeners.push_back({type, std::move(listener)});
}

void Window::handle_input(const FocusHandle& handle, std::unique_ptr<InputHandler> handler) {
    if (!handle.is_focused(*this))
        return;
    m_next.input_handler = std::move(handler);
    m_next.input_focus = handle.id();
}

} // namespace tavlo::ui
