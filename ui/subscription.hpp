#pragma once

#include <functional>
#include <utility>

namespace tavlo::ui {

// Keeps a callback registered for as long as it lives; dropping it unregisters the callback.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : m_unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept
        : m_unsubscribe(std::exchange(other.m_unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            m_unsubscribe = std::exchange(other.m_unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Keeps the callback registered for good.
    void detach() { m_unsubscribe = nullptr; }

private:
    void reset() {
        if (m_unsubscribe)
            std::exchange(m_unsubscribe, nullptr)();
    }

    std::function<void()> m_unsubscribe;
};

} // namespace tavlo::ui
