#pragma once

#include "ui/geometry.hpp"
#include "ui/layout.hpp"

#include <concepts>
#include <memory>
#include <string>

namespace tavlo::ui {

class App;
class Window;

// A piece of one frame's tree. Every frame builds the tree anew and runs three passes over it:
// request_layout (the element says what box it wants), prepaint (it learns its bounds, and registers
// hitboxes and measures what it will paint) and paint (it puts primitives into the scene and registers
// its listeners).
class Element {
public:
    virtual ~Element() = default;
    virtual LayoutId request_layout(Window& window, App& app) = 0;
    virtual void prepaint(Bounds bounds, Window& window, App& app) = 0;
    virtual void paint(Bounds bounds, Window& window, App& app) = 0;
};

// An element of any kind, with the layout node and bounds it got this frame.
class AnyElement {
public:
    AnyElement() = default;
    template <class E>
    requires std::derived_from<E, Element> AnyElement(E element)
        : m_element(std::make_unique<E>(std::move(element))) {}
    explicit AnyElement(std::unique_ptr<Element> element)
        : m_element(std::move(element)) {}

    bool is_empty() const { return !m_element; }

    LayoutId request_layout(Window& window, App& app);
    // Prepaints at the bounds the layout gave it.
    void prepaint(Window& window, App& app);
    void paint(Window& window, App& app);

    Bounds bounds() const { return m_bounds; }
    LayoutId layout_id() const { return m_layout; }

private:
    std::unique_ptr<Element> m_element;
    LayoutId m_layout = 0;
    Bounds m_bounds;
};

// A text element in the inherited text style.
AnyElement text(std::string content);

} // namespace tavlo::ui
