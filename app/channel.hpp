#pragma once

// An unbounded channel between two threads: one sending end, one receiving end. Dropping either end
// closes it: a send after the receiver is gone fails and drops the value; once the sender is gone and
// everything it sent has been received, the receiver reports the channel closed.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace tavlo::app {

namespace detail {
template <class T> struct ChannelState {
    std::mutex mutex;
    std::condition_variable changed; // a value arrived, or the sender is gone
    std::deque<T> queue;
    bool sender_alive = true;
    bool receiver_alive = true;
};
} // namespace detail

template <class T> class Sender;
template <class T> class Receiver;
template <class T> std::pair<Sender<T>, Receiver<T>> make_channel();

template <class T> class Sender {
public:
    Sender(Sender&&) noexcept = default;
    Sender& operator=(Sender&& other) noexcept {
        close();
        m_state = std::move(other.m_state);
        return *this;
    }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;
    ~Sender() { close(); }

    // False (the value is dropped here) when the receiving end is gone.
    bool send(T value) {
        {
            std::lock_guard lock(m_state->mutex);
            if (!m_state->receiver_alive)
                return false;
            m_state->queue.push_back(std::move(value));
        }
        m_state->changed.notify_one();
        return true;
    }

private:
    template <class U> friend std::pair<Sender<U>, Receiver<U>> make_channel();
    explicit Sender(std::shared_ptr<detail::ChannelState<T>> state)
        : m_state(std::move(state)) {}
    void close() {
        if (!m_state)
            return;
        {
            std::lock_guard lock(m_state->mutex);
            m_state->sender_alive = false;
        }
        m_state->changed.notify_one();
        m_state.reset();
    }
    std::shared_ptr<detail::ChannelState<T>> m_state;
};

template <class T> class Receiver {
public:
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        close();
        m_state = std::move(other.m_state);
        return *this;
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { close(); }

    // The next value, without waiting; none when nothing has arrived.
    std::optional<T> try_recv() {
        std::lock_guard lock(m_state->mutex);
        if (m_state->queue.empty())
            return std::nullopt;
        T value = std::move(m_state->queue.front());
        m_state->queue.pop_front();
        return value;
    }

    // Waits at most `limit` for a value to receive, and no longer once the channel is closed; leaves it
    // to try_recv. True when there is one.
    bool wait_for_value(std::chrono::steady_clock::duration limit) {
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait_for(lock, limit,
                                  [&] { return !m_state->queue.empty() || !m_state->sender_alive; });
        return !m_state->queue.empty();
    }

    // True once the sending end is gone and nothing it sent is left to receive.
    bool is_closed() {
        std::lock_guard lock(m_state->mutex);
        return !m_state->sender_alive && m_state->queue.empty();
    }

private:
    template <class U> friend std::pair<Sender<U>, Receiver<U>> make_channel();
    explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state)
        : m_state(std::move(state)) {}
    void close() {
        if (!m_state)
            return;
        std::deque<T> dropped;
        {
            std::lock_guard lock(m_state->mutex);
            m_state->receiver_alive = false;
            dropped.swap(m_state->queue);
        }
        m_state.reset();
    }
    std::shared_ptr<detail::ChannelState<T>> m_state;
};

template <class T> std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto state = std::make_shared<detail::ChannelState<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

} // namespace tavlo::app
