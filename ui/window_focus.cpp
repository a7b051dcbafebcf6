#include "ui/app.hpp"
#include "ui/subscription.hpp"
#include "ui/window.hpp"

#include <algorithm>

namespace tavlo::ui {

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

} // namespace tavlo::ui
