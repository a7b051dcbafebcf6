#pragma once

// Threads that the system may refuse (a process limit, an address space too small for one more stack):
// a refusal is a value here, never an exception, so that callers can go on with the threads they have.
// Also a thread with a stack size of the caller's choice, which std::thread cannot set: its stack
// otherwise follows the process's stack limit (ulimit -s), which differs from one machine to the next.

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <type_traits>

namespace tavlo::sys {

using ThreadBody = std::move_only_function<void()>;

// Runs `body` on a new detached thread with a stack of `stack_bytes`; nobody joins it, it ends when `body`
// returns. False, with `body` destroyed unrun, when the system refuses the thread.
bool start_detached_thread(std::size_t stack_bytes, ThreadBody body);

// The same, but a refused thread leaves `body` with the caller, unrun, to run some other way. Started,
// the thread owns it and `body` is left empty.
bool start_detached_thread_or_keep(std::size_t stack_bytes, ThreadBody& body);

// How a caller starts a detached thread; tests pass one that refuses.
using DetachedStarter = bool (*)(std::size_t stack_bytes, ThreadBody& body);

// Runs `fn` on a thread of its own, as std::async(std::launch::async, fn) does, or at once on the calling
// thread when the system refuses the thread; either way the future holds its result.
template <typename Fn> std::future<std::invoke_result_t<Fn&>> run_ahead(Fn fn) {
    using Result = std::invoke_result_t<Fn&>;
    // Shared, so that a thread that fails to start cannot take the function down with it.
    auto shared = std::make_shared<Fn>(std::move(fn));
    try {
        return std::async(std::launch::async, [shared] { return (*shared)(); });
    } catch (const std::system_error&) {
    }
    std::packaged_task<Result()> now([shared] { return (*shared)(); });
    std::future<Result> result = now.get_future();
    now();
    return result;
}

} // namespace tavlo::sys
