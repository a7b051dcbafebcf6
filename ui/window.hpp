#pragma once

#include "ui/duration.hpp"
#include "ui/focus.hpp"
#include "ui/geometry.hpp"
#include "ui/input_fwd.hpp"
#include "ui/keystroke.hpp"
#include "ui/layout.hpp"
#include "ui/scene.hpp"
#include "ui/style.hpp"
#include "ui/text_system.hpp"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavlo::ui {

class Action;
class AnyView;
class App;
class InputHandler;
class PlatformWindow;
class Subscription;
struct WindowOptions;

enum class DispatchPhase : std::uint8_t {
    Capture, // from the root towards the target
    Bubble,  // from the target back to the root
};

// A rectangle that takes part in pointer hit-testing this frame.
struct Hitbox {
    std::uint32_t id = 0;
    Bounds bounds; // already cut to the content mask
};

using MouseListener =
    std::function<void(const PlatformInput& event, DispatchPhase phase, Window& window, App& app)>;
using ActionListener =
    std::function<void(const Action& action, DispatchPhase phase, Window& window, App& app)>;
using DropListener = std::function<void(const ExternalPaths& paths, Window& window, App& app)>;
using TooltipBuilder = std::function<AnyView(Window& window, App& app)>;

// One window of the application. It renders its root view into a tree of elements every frame, lays it
// out, prepaints and paints it into a scene; between frames it routes the platform's input to what the
// last frame registered: pointer listeners by hitbox, keys through the key map along the focus path,
// typed text to the focused element's input handler.
class Window {
public:
    static constexpr Duration tooltip_delay{500};

    Window(App& app, std::unique_ptr<PlatformWindow> platform_window, const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void set_root(AnyView root);

    void set_window_title(std::string_view title);
    const std::string& title() const { return m_title; }
    Size viewport_size() const;
    bool is_dark_appearance() const;
    PlatformWindow& platform_window() { return *m_platform; }

    // --- frames ---
    void refresh();
    bool is_dirty() const { return m_dirty; }
    void draw(App& app);
    // See PlatformWindow::prepare_first_frame; does nothing once a frame has been drawn.
    void prepare_first_frame();
    const Scene& scene() const { return m_frame.scene; }
    size_t frame_count() const { return m_frame_count; }

    // --- focus ---
    void focus(const FocusHandle& handle);
    void blur();
    FocusId focused() const { return m_focused; }
    // Runs the callback each time the handle was the focused one and no longer is.
    Subscription on_focus_out(const FocusHandle& handle, std::function<void(Window&, App&)> callback);

    // --- input from the platform ---
    bool dispatch_input(const PlatformInput& input, App& app);
    bool dispatch_keystroke(const Keystroke& keystroke, App& app);
    // Sends the action along the focus path: capture listeners root first, then bubble listeners.
    void dispatch_action(const Action& action, App& app);
    // The handler the last frame registered, while its element still holds the focus.
    InputHandler* input_handler() {
        return m_frame.input_focus == m_focused ? m_frame.input_handler.get() : nullptr;
    }
    Modifiers modifiers() const { return m_modifiers; }
    bool is_external_drag_active() const;
    CursorStyle cursor_style() const { return m_cursor; }
    // The press that started the click now being released, for click listeners.
    const std::optional<MouseDownEvent>& mouse_down() const;
    bool has_tooltip() const;

    // The close-request callback: answering false keeps the window open.
    void on_should_close(std::function<bool(Window&, App&)> callback) {
        m_should_close = std::move(callback);
    }
    bool should_close(App& app);

    // The painted bounds of the element with this automation selector in the last frame.
    std::optional<Bounds> painted_bounds(std::string_view selector) const;

    // --- for elements, while a frame is built ---
    LayoutId request_layout(const Style& style, std::span<const LayoutId> children) {
        return m_layout.request_layout(style, children);
    }
    LayoutId request_measured_layout(const Style& style, MeasureFn measure) {
        return m_layout.request_measured_layout(style, std::move(measure));
    }
    LayoutEngine& layout_engine() { return m_layout; }
    // The node's bounds, moved by the scroll offsets in force.
    Bounds layout_bounds(LayoutId id) const;
    void push_offset(Point offset) { m_offsets.push_back(element_offset() + offset); }
    void pop_offset() { m_offsets.pop_back(); }
    Point element_offset() const { return m_offsets.empty() ? Point{} : m_offsets.back(); }

    WindowTextSystem& text_system() { return m_text_system; }
    TextStyle text_style() const;
    // The text style's line height rounded to a whole pixel.
    float line_height() const;
    void push_text_style(const TextStyleRefinement& refinement) { m_text_styles.push_back(refinement); }
    void pop_text_style() { m_text_styles.pop_back(); }

    // Element ids nest; an element's global id is the path of ids from the root to it.
    void push_id(std::string_view id);
    void pop_id();
    const std::string& global_id() const { return m_ids.empty() ? m_empty_id : m_ids.back(); }
    bool is_hovered_id(const std::string& global_id) const { return m_hovered_ids.contains(global_id); }
    bool is_pressed_id(const std::string& global_id) const { return m_pressed_ids.contains(global_id); }

    // State an element keeps from frame to frame under its global id; dropped after a frame without it.
    template <class S> S& element_state(const std::string& global_id) {
        auto it = m_next_states.find(global_id);
        if (it == m_next_states.end()) {
            auto old = m_states.find(global_id);
            std::any value = old != m_states.end() ? std::move(old->second) : std::any(S{});
            it = m_next_states.emplace(global_id, std::move(value)).first;
        }
        return std::any_cast<S&>(it->second);
    }

    // The same state between frames, for listeners; none when the element was not in the last frame.
    template <class S> S* last_frame_state(const std::string& global_id) {
        auto it = m_states.find(global_id);
        return it == m_states.end() ? nullptr : std::any_cast<S>(&it->second);
    }

    void paint_quad(Quad quad);
    void paint_text(TextPrimitive text);
    void paint_path(StrokedPath path);
    void paint_svg(Bounds bounds, std::string asset, Rgba color);
    void paint_image(Bounds bounds, std::string asset);
    // Clip rectangles nest: each one is cut to the one in force.
    void push_content_mask(Bounds mask) { m_masks.push_back(content_mask().intersect(mask)); }
    void pop_content_mask() { m_masks.pop_back(); }
    Bounds content_mask() const;

    Hitbox insert_hitbox(Bounds bounds, const std::string& global_id);
    bool is_hovered(const Hitbox& hitbox) const {
        return m_pointer_seen && hitbox.bounds.contains(m_mouse_position);
    }
    void on_mouse_event(MouseListener listener);
    void on_drop(const Hitbox& hitbox, DropListener listener) {
        m_next.drop_listeners.push_back({hitbox, std::move(listener)});
    }
    void set_cursor_style(CursorStyle cursor, const Hitbox& hitbox) {
        m_next.cursors.push_back({hitbox, cursor});
    }
    void set_tooltip(const Hitbox& hitbox, const std::string& global_id, TooltipBuilder builder);
    // A press on the hitbox focuses the handle, unless an element inside it tracks a handle of its own.
    void focus_on_press(const Hitbox& hitbox, const FocusHandle& handle) {
        m_next.focus_targets.push_back({hitbox, handle});
    }
    // The element's look depends on being under the pointer, or on being pressed: only changes of
    // those states ask for a new frame.
    void note_hover_style(const std::string& global_id) { m_next.hover_styled.insert(global_id); }
    void note_active_style(const std::string& global_id) { m_next.active_styled.insert(global_id); }
    // Stops the event or action being dispatched from reaching further listeners.
    void stop_propagation() { m_propagate = false; }
    // Lets an action that a listener handled go on to the next listener.
    void propagate() { m_propagate = true; }

    void begin_dispatch_node(std::optional<std::string> key_context, FocusId focus);
    // Elements nest while they paint; the root element paints at depth 1.
    void enter_element() { ++m_element_depth; }
    void leave_element() { --m_element_depth; }
    void end_dispatch_node();
    void on_action(std::type_index type, ActionListener listener);

    // Registers the focused element's input handler for this frame (ignored when not focused).
    void handle_input(const FocusHandle& handle, std::unique_ptr<InputHandler> handler);
    void record_painted_bounds(const std::string& selector, Bounds bounds) {
        m_next.painted_bounds.emplace(selector, bounds);
    }

private:
    struct DispatchNode {
        std::optional<size_t> parent;
        std::optional<std::string> key_context;
        FocusId focus = 0;
        bool of_root_element = false;
        std::vector<std::pair<std::type_index, ActionListener>> action_listeners;
    };
    struct TooltipRegion;
    // Everything a frame registers for the time until the next one.
    struct Frame {
        Scene scene;
        std::vector<std::pair<Hitbox, std::string>> hitboxes;
        std::vector<MouseListener> mouse_listeners;
        std::vector<std::pair<Hitbox, DropListener>> drop_listeners;
        std::vector<std::pair<Hitbox, CursorStyle>> cursors;
        std::vector<TooltipRegion> tooltips;
        std::vector<std::pair<Hitbox, FocusHandle>> focus_targets;
        std::set<std::string> hover_styled;
        std::set<std::string> active_styled;
        std::vector<DispatchNode> dispatch_nodes;
        std::unique_ptr<InputHandler> input_handler;
        FocusId input_focus = 0;
        std::map<std::string, Bounds, std::less<>> painted_bounds;
    };
    // What only the window's own code reaches, and whose types most users of the window never see.
    struct State;

    std::vector<size_t> focus_path() const;
    void dispatch_mouse(const PlatformInput& input, App& app);
    void focus_pressed_target();
    // Whether a look depends on an id that is in one of the sets and not in the other.
    static bool look_changes(const std::set<std::string>& before, const std::set<std::string>& after,
                             const std::set<std::string>& styled);
    void dispatch_drop(const ExternalPaths& paths, App& app);
    // After the pointer moved or a frame changed what lies under it.
    void update_hover(App& app);
    // The tooltip region under the pointer in the last frame, if any.
    const TooltipRegion* tooltip_region() const;
    void paint_tooltip(App& app);

    App& m_app;
    std::unique_ptr<PlatformWindow> m_platform;
    std::unique_ptr<State> m_state;
    std::string m_title;
    bool m_dirty = true;
    bool m_drawing = false;
    bool m_refresh_after_draw = false;
    size_t m_frame_count = 0;

    Frame m_frame; // the last one drawn
    Frame m_next;  // the one being drawn
    LayoutEngine m_layout;
    WindowTextSystem m_text_system;
    std::vector<TextStyleRefinement> m_text_styles;
    std::vector<std::string> m_ids;
    std::string m_empty_id;
    std::vector<Bounds> m_masks;
    std::vector<Point> m_offsets;
    std::vector<size_t> m_dispatch_stack;
    int m_element_depth = 0;
    std::unordered_map<std::string, std::any> m_states;
    std::unordered_map<std::string, std::any> m_next_states;

    FocusId m_focused = 0;
    struct FocusOutListener {
        std::uint64_t id;
        FocusId focus;
        std::function<void(Window&, App&)> callback;
    };
    std::shared_ptr<std::vector<FocusOutListener>> m_focus_out =
        std::make_shared<std::vector<FocusOutListener>>();
    std::uint64_t m_last_listener_id = 0;

    Point m_mouse_position;
    bool m_pointer_seen = false; // nothing is under the pointer before it first moves in, or once it left
    Modifiers m_modifiers;
    std::optional<MouseButton> m_pressed_button;
    std::set<std::string> m_hovered_ids;
    std::set<std::string> m_pressed_ids;
    CursorStyle m_cursor = CursorStyle::Arrow;
    bool m_propagate = true;

    std::function<bool(Window&, App&)> m_should_close;
};

} // namespace tavlo::ui
