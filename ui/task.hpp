#pragma once

#include <memory>
#include <utility>

namespace tavlo::ui {

// Work scheduled on the UI thread. Dropping the task cancels the work unless it was detached.
class Task {
public:
    Task() = default;
    explicit Task(std::shared_ptr<bool> cancelled)
        : m_cancelled(std::move(cancelled)) {}
    Task(Task&& other) noexcept = default;
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            cancel();
            m_cancelled = std::move(other.m_cancelled);
        }
        return *this;
    }
    ~Task() { cancel(); }

    void detach() { m_cancelled.reset(); }
    void cancel() {
        if (m_cancelled)
            *std::exchange(m_cancelled, nullptr) = true;
    }

private:
    std::shared_ptr<bool> m_cancelled;
};

} // namespace tavlo::ui
