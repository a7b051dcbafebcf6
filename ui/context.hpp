#pragma once

#include "ui/app.hpp"
#include "ui/entity.hpp"

#include <utility>

namespace tavlo::ui {

// What an entity's code gets while it has exclusive access: the application and its own handle.
template <class T> class Context {
public:
    Context(App& app, Entity<T> entity)
        : app(app)
        , m_entity(std::move(entity)) {}

    App& app;

    const Entity<T>& entity() const { return m_entity; }
    WeakEntity<T> weak_entity() const { return m_entity.downgrade(); }
    EntityId entity_id() const { return m_entity.entity_id(); }

    // Asks for the entity to be drawn again.
    void notify() { app.notify(m_entity.entity_id()); }

    // Wraps f(T&, const Event&, Window&, Context<T>&) into an element listener that updates this entity,
    // and does nothing once the entity is gone.
    template <class F> auto listener(F f) const {
        return [weak = weak_entity(), f = std::move(f)](const auto& event, Window& window, App& app) {
            weak.update(app, [&](T& self, Context<T>& cx) { f(self, event, window, cx); });
        };
    }

private:
    Entity<T> m_entity;
};

template <class T> template <class F> decltype(auto) Entity<T>::update(App& app, F&& f) const {
    auto& cell = *m_cell;
    if (cell.leased)
        detail::abort_double_lease(cell.id);
    cell.leased = true;
    app.begin_update();
    struct Release {
        detail::EntityCell<T>& cell;
        App& app;
        ~Release() {
            cell.leased = false;
            app.end_update();
        }
    } release{cell, app};
    Context<T> cx(app, *this);
    return f(*cell.state, cx);
}

template <class T, class F> Entity<T> App::new_entity(F&& build) {
    Entity<T> e;
    e.m_cell = std::make_shared<detail::EntityCell<T>>();
    e.m_cell->id = ++m_last_entity_id;
    begin_update();
    {
        Context<T> cx(*this, e);
        e.m_cell->state.emplace(build(cx));
    }
    e.m_cell->leased = false;
    end_update();
    return e;
}

} // namespace tavlo::ui
