#pragma once

#include <cstdint>
#include <memory>

namespace tavlo::ui {

class App;
class Window;

using FocusId = std::uint64_t;

// What can hold the keyboard focus of a window: an element tracks a handle, and the window focuses it.
// Copies of a handle name the same focus target.
class FocusHandle {
public:
    FocusHandle() = default;

    FocusId id() const { return m_id ? *m_id : 0; }
    bool is_focused(const Window& window) const;
    void focus(Window& window) const;

    friend bool operator==(const FocusHandle& a, const FocusHandle& b) { return a.id() == b.id(); }

private:
    friend class App;
    explicit FocusHandle(FocusId id)
        : m_id(std::make_shared<const FocusId>(id)) {}

    std::shared_ptr<const FocusId> m_id;
};

} // namespace tavlo::ui
