#pragma once

#include "ui/element.hpp"
#include "ui/focus.hpp"
#include "ui/input.hpp"
#include "ui/styled.hpp"
#include "ui/view.hpp"
#include "ui/window.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

// Any element type, however it is passed.
template <class E>
concept AnElement = std::derived_from<std::remove_cvref_t<E>, Element>;

template <class E> using Listener = std::function<void(const E& event, Window& window, App& app)>;

// The box of the framework: a style, children, and whatever interactivity it is given. Hover, press,
// click, drag-over and tooltip behaviour follow the element's id from frame to frame, so they need one.
class Div : public Element, public Styled<Div> {
public:
    Div&& id(std::string id) && { return set(m_id, std::move(id)); }
    // An id made of a name and a number ("tab" 2 is "tab-2"), for elements built in a loop.
    Div&& id(std::string_view name, size_t number) && {
        return set(m_id, std::string(name) + "-" + std::to_string(number));
    }
    Div&& key_context(std::string context) && { return set(interactivity().key_context, std::move(context)); }
    Div&& track_focus(const FocusHandle& handle) && { return set(interactivity().focus, handle); }
    // The automation selector under which the frame records where this element was painted.
    Div&& debug_selector(std::string selector) && {
        return set(interactivity().selector, std::move(selector));
    }

    Div&& hover(std::function<void(Style&)> refine) && {
        return set(interactivity().hover_style, std::move(refine));
    }
    Div&& active(std::function<void(Style&)> refine) && {
        return set(interactivity().active_style, std::move(refine));
    }
    // While files from outside are dragged over the element.
    Div&& drag_over(std::function<void(Style&)> refine) && {
        return set(interactivity().drag_over_style, std::move(refine));
    }

    Div&& on_mouse_down(MouseButton button, Listener<MouseDownEvent> f) && {
        interactivity().mouse_down.push_back({button, std::move(f)});
        return std::move(*this);
    }
    Div&& on_mouse_up(MouseButton button, Listener<MouseUpEvent> f) && {
        interactivity().mouse_up.push_back({button, std::move(f)});
        return std::move(*this);
    }
    // A release of the button anywhere outside the element (seen in the capture phase).
    Div&& on_mouse_up_out(MouseButton button, Listener<MouseUpEvent> f) && {
        interactivity().mouse_up_out.push_back({button, std::move(f)});
        return std::move(*this);
    }
    Div&& on_mouse_move(Listener<MouseMoveEvent> f) && {
        return add(interactivity().mouse_move, std::move(f));
    }
    Div&& on_scroll_wheel(Listener<ScrollWheelEvent> f) && {
        return add(interactivity().scroll, std::move(f));
    }
    // A left press and release over the element.
    Div&& on_click(Listener<ClickEvent> f) && { return add(interactivity().click, std::move(f)); }
    Div&& on_drop(Listener<ExternalPaths> f) && { return set(interactivity().drop, std::move(f)); }
    Div&& tooltip(TooltipBuilder builder) && { return set(interactivity().tooltip, std::move(builder)); }

    // Handles the action when it bubbles up from the focused element.
    template <class A, class F> Div&& on_action(F f) && {
        interactivity().actions.push_back(
            {typeid(A), [f = std::move(f)](const Action& a, DispatchPhase phase, Window& w, App& app) {
                 if (phase != DispatchPhase::Bubble)
                     return;
                 w.stop_propagation();
                 f(static_cast<const A&>(a), w, app);
             }});
        return std::move(*this);
    }
    // Handles the action on its way down to the focused element.
    template <class A, class F> Div&& capture_action(F f) && {
        interactivity().actions.push_back(
            {typeid(A), [f = std::move(f)](const Action& a, DispatchPhase phase, Window& w, App& app) {
                 if (phase != DispatchPhase::Capture)
                     return;
                 w.stop_propagation();
                 f(static_cast<const A&>(a), w, app);
             }});
        return std::move(*this);
    }

    Div&& child(AnyElement element) && {
        if (!element.is_empty())
            m_children.push_back(std::move(element));
        return std::move(*this);
    }
    template <AnElement E> Div&& child(E&& element) && {
        m_children.emplace_back(std::make_unique<std::remove_cvref_t<E>>(std::forward<E>(element)));
        return std::move(*this);
    }
    Div&& child(std::string content) && { return std::move(*this).child(text(std::move(content))); }
    Div&& child(const char* content) && { return std::move(*this).child(text(content)); }
    Div&& child(AnyView view) && { return std::move(*this).child(ViewElement(std::move(view))); }
    template <class T> Div&& child(const Entity<T>& entity) && {
        return std::move(*this).child(AnyView(entity));
    }
    Div&& children(std::vector<AnyElement> elements) && {
        for (auto& e : elements)
            std::move(*this).child(std::move(e));
        return std::move(*this);
    }
    // Applies f to the element when the condition holds:
    //     div().when(active, [&](Div& d) { std::move(d).bg(colour); })
    template <class F> Div&& when(bool condition, F f) && {
        if (condition)
            f(*this);
        return std::move(*this);
    }

    LayoutId request_layout(Window& window, App& app) override;
    void prepaint(Bounds bounds, Window& window, App& app) override;
    void paint(Bounds bounds, Window& window, App& app) override;

private:
    template <class M, class V> Div&& set(M& member, V value) {
        member = std::move(value);
        return std::move(*this);
    }
    template <class M, class V> Div&& add(M& member, V value) {
        member.push_back(std::move(value));
        return std::move(*this);
    }
    bool is_interactive() const;
    const Style& computed() const { return m_refined ? *m_refined : m_style; }
    void paint_listeners(Window& window);
    std::string require_id(const char* what) const;

    std::vector<AnyElement> m_children;
    std::optional<std::string> m_id;
    // What makes the element interactive; most elements have none of it, so it is kept aside.
    struct Interactivity {
        std::optional<std::string> key_context;
        std::optional<FocusHandle> focus;
        std::optional<std::string> selector;
        std::function<void(Style&)> hover_style;
        std::function<void(Style&)> active_style;
        std::function<void(Style&)> drag_over_style;
        std::vector<std::pair<MouseButton, Listener<MouseDownEvent>>> mouse_down;
        std::vector<std::pair<MouseButton, Listener<MouseUpEvent>>> mouse_up;
        std::vector<std::pair<MouseButton, Listener<MouseUpEvent>>> mouse_up_out;
        std::vector<Listener<MouseMoveEvent>> mouse_move;
        std::vector<Listener<ScrollWheelEvent>> scroll;
        std::vector<Listener<ClickEvent>> click;
        Listener<ExternalPaths> drop;
        TooltipBuilder tooltip;
        std::vector<std::pair<std::type_index, ActionListener>> actions;
    };
    Interactivity& interactivity() {
        if (!m_interactivity)
            m_interactivity = std::make_unique<Interactivity>();
        return *m_interactivity;
    }
    std::unique_ptr<Interactivity> m_interactivity;
    static const Interactivity& no_interactivity();

    // This frame's
    std::string m_global_id;
    std::optional<Style> m_refined; // the style with hover, press or drag-over applied, when one applies
    std::optional<Hitbox> m_hitbox;
    Point m_scroll_offset;
};

inline Div div() {
    return Div();
}

} // namespace tavlo::ui
