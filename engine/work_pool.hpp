#pragma once

// A pool of worker threads for jobs that the submitting thread also helps to run while it waits for
// them. Each job learns the slot it runs in (0 .. slots() - 1), so that per-thread scratch storage
// needs no lock; the submitting thread has the last slot. Workers that the system refuses to start are
// done without: the submitting thread alone runs every job if need be.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavlo::engine {

// Starts a thread running `body`, or throws std::system_error as std::thread's constructor does when the
// system refuses one.
using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

class WorkPool {
public:
    using Job = std::function<void(std::size_t slot)>;

    // `threads` threads in all, counting the submitting one: up to threads - 1 workers, as many as
    // `start` (empty: std::thread) gives before its first refusal.
    explicit WorkPool(std::size_t threads, const ThreadStarter& start = {});
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;
    // Runs what is still queued, then ends the workers.
    ~WorkPool();

    std::size_t slots() const { return m_workers.size() + 1; }

    void submit(Job job);
    // Runs one queued job on the calling (submitting) thread; false when none was queued.
    bool run_one();
    // Blocks until some job finishes or one is queued. Call only while `done` is false for a job that
    // was submitted; `done` is checked under the pool's lock, so no wake-up is lost.
    void wait(const std::function<bool()>& done);
    // Tells a waiter that a job has finished; jobs call it when they are done.
    void finished();

private:
    void work(std::size_t slot);

    std::mutex m_mutex;
    std::condition_variable m_wake_workers;
    std::condition_variable m_wake_waiter;
    std::deque<Job> m_queue;
    bool m_stopping = false;
    std::size_t m_idle = 0;    // workers waiting for a job
    std::size_t m_waiting = 0; // submitting threads waiting in wait()
    std::vector<std::thread> m_workers;
};

} // namespace tavlo::engine
