#include "engine/work_pool.hpp"

#include <system_error>

namespace tavlo::engine {

WorkPool::WorkPool(std::size_t threads, const ThreadStarter& start) {
    m_workers.reserve(threads > 0 ? threads - 1 : 0);
    for (std::size_t slot = 0; slot + 1 < threads; ++slot) {
        std::function<void()> body = [this, slot] { work(slot); };
        try {
            m_workers.push_back(start ? start(std::move(body)) : std::thread(std::move(body)));
        } catch (const std::system_error&) {
            // A process or memory limit: the next start would be refused too.
            break;
        }
    }
}

WorkPool::~WorkPool() {
    while (run_one()) {
    }
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake_workers.notify_all();
    for (auto& worker : m_workers)
        worker.join();
}

void WorkPool::submit(Job job) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
        wake = m_idle > 0;
    }
    // A wake-up is a system call; a busy worker finds the job anyway when it comes back for the next.
    if (wake)
        m_wake_workers.notify_one();
}

bool WorkPool::run_one() {
    Job job;
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty())
            return false;
        job = std::move(m_queue.front());
        m_queue.pop_front();
    }
    job(m_workers.size());
    return true;
}

void WorkPool::wait(const std::function<bool()>& done) {
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    m_wake_waiter.wait(lock, [&] { return done() || !m_queue.empty(); });
    --m_waiting;
}

void WorkPool::finished() {
    // Taking the lock orders the job's result before the waiter's check of it.
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        wake = m_waiting > 0;
    }
    if (wake)
        m_wake_waiter.notify_all();
}

void WorkPool::work(std::size_t slot) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            ++m_idle;
            m_wake_workers.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            --m_idle;
            if (m_queue.empty())
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        job(slot);
    }
}

} // namespace tavlo::engine
