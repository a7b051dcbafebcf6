#pragma once

#include "ui/context.hpp"
#include "ui/element.hpp"

#include <functional>

namespace tavlo::ui {

// An entity that draws itself: its type has `render(Window&, Context<T>&)` returning an element.
class AnyView {
public:
    template <class T>
    AnyView(const Entity<T>& entity)
        : m_id(entity.entity_id())
        , m_render([entity](Window& window, App& app) {
            return entity.update(
                app, [&](T& self, Context<T>& cx) { return AnyElement(self.render(window, cx)); });
        }) {}

    EntityId entity_id() const { return m_id; }
    AnyElement render(Window& window, App& app) const { return m_render(window, app); }

private:
    EntityId m_id;
    std::function<AnyElement(Window&, App&)> m_render;
};

// A view placed in the tree: it renders when the tree is laid out.
class ViewElement : public Element {
public:
    explicit ViewElement(AnyView view)
        : m_view(std::move(view)) {}

    LayoutId request_layout(Window& window, App& app) override;
    void prepaint(Bounds, Window& window, App& app) override { m_element.prepaint(window, app); }
    void paint(Bounds, Window& window, App& app) override { m_element.paint(window, app); }

private:
    AnyView m_view;
    AnyElement m_element;
};

} // namespace tavlo::ui
