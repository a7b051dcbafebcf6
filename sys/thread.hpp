#pragma once

// A thread with a stack size of the caller's choice, which std::thread cannot set: its stack otherwise
// follows the process's stack limit (ulimit -s), which differs from one machine to the next.

#include <cstddef>
#include <functional>

namespace tavlo::sys {

// Runs `body` on a new detached thread with a stack of `stack_bytes`; nobody joins it, it ends when `body`
// returns. False, with `body` destroyed unrun, when the system refuses the thread.
bool start_detached_thread(std::size_t stack_bytes, std::move_only_function<void()> body);

} // namespace tavlo::sys
