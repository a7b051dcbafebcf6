#pragma once

// Ending a command-line run once its output is out. The operating system takes back the memory, files
// and threads of a process as a whole; releasing a large state piece by piece first, and running the
// libraries' own teardown, only makes the program end later.

namespace tavlo::sys {

// True in builds whose checkers look at the memory left at exit (the sanitizers): such a build must
// release everything before it ends, or its reports would list what the fast end leaves behind.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool checks_memory_at_exit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool checks_memory_at_exit = true;
#else
inline constexpr bool checks_memory_at_exit = false;
#endif
#else
inline constexpr bool checks_memory_at_exit = false;
#endif

// Ends the process with this exit code at once: no destructors, no atexit handlers, no flush of the C
// library's streams. Everything the process writes must be flushed, and its errors handled, before.
[[noreturn]] void end_process_now(int code);

} // namespace tavlo::sys
