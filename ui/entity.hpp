#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace tavlo::ui {

class App;
template <class T> class Context;
template <class T> class WeakEntity;

using EntityId = std::uint64_t;

namespace detail {

template <class T> struct EntityCell {
    EntityId id = 0;
    std::optional<T> state;
    bool leased = true; // until built; then while an update runs
};

// A second lease on an entity that is being updated: the program is broken.
[[noreturn]] void abort_double_lease(EntityId id);

} // namespace detail

// A strong handle of a piece of state that the framework owns: it lives while a strong handle does.
// Access goes through update, which grants exclusive access for the length of one call; asking for the
// same entity again inside it aborts.
template <class T> class Entity {
public:
    EntityId entity_id() const { return m_cell->id; }

    // f(T&, Context<T>&); defined in "ui/context.hpp".
    template <class F> decltype(auto) update(App& app, F&& f) const;

    const T& read(const App&) const {
        if (m_cell->leased)
            detail::abort_double_lease(m_cell->id);
        return *m_cell->state;
    }

    WeakEntity<T> downgrade() const;

    friend bool operator==(const Entity& a, const Entity& b) { return a.m_cell == b.m_cell; }

private:
    friend class App;
    template <class> friend class WeakEntity;

    std::shared_ptr<detail::EntityCell<T>> m_cell;
};

// A handle that does not keep the entity alive; its updates do nothing once the entity is gone.
template <class T> class WeakEntity {
public:
    WeakEntity() = default;

    std::optional<Entity<T>> upgrade() const {
        auto cell = m_cell.lock();
        if (!cell || !cell->state)
            return std::nullopt;
        Entity<T> e;
        e.m_cell = std::move(cell);
        return e;
    }

    // Runs f(T&, Context<T>&) and answers true, or answers false when the entity is gone.
    template <class F> bool update(App& app, F&& f) const {
        auto e = upgrade();
        if (!e)
            return false;
        e->update(app, std::forward<F>(f));
        return true;
    }

private:
    friend class Entity<T>;
    std::weak_ptr<detail::EntityCell<T>> m_cell;
};

template <class T> WeakEntity<T> Entity<T>::downgrade() const {
    WeakEntity<T> w;
    w.m_cell = m_cell;
    return w;
}

} // namespace tavlo::ui
