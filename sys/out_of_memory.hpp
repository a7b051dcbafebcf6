#pragma once

// Running out of memory ends the program with one line on standard error, "PROGRAM: out of memory", and
// exit code 2, instead of the C++ runtime's abort trace.

namespace tavlo::sys {

// For a std::bad_alloc that nobody catches (or that leaves a noexcept function). Code that can say what
// it was doing catches the exception itself and reports that instead.
void exit_on_unhandled_out_of_memory(const char* program);

// Also at the very allocation that fails, before any exception is thrown: for a program whose call
// stacks pass through code that cannot be unwound safely, such as a GUI toolkit's event loop.
void exit_on_out_of_memory(const char* program);

// While one lives on a thread, an allocation that fails there throws std::bad_alloc even under
// exit_on_out_of_memory: for code that turns it into an error of its own (a file of a folder walk that
// does not fit in memory) and is known to unwind safely.
class OutOfMemoryThrows {
public:
    OutOfMemoryThrows();
    ~OutOfMemoryThrows();
    OutOfMemoryThrows(const OutOfMemoryThrows&) = delete;
    OutOfMemoryThrows& operator=(const OutOfMemoryThrows&) = delete;
};

} // namespace tavlo::sys
