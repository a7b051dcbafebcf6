/*
 * Turns running out of memory into one line on standard error and exit code 2. A terminate handler
 * catches a std::bad_alloc that nobody handles. The new-handler acts at the failing allocation
 * itself, unless an OutOfMemoryThrows lives on the current thread.
 */
#include "sys/out_of_memory.hpp"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <unistd.h>

namespace tavlo::sys {

namespace {

// Only the pointer is kept, so the program name must live as long as the program.
const char* s_program = "";
std::terminate_handler s_previous = nullptr;
thread_local int t_throwing = 0; // OutOfMemoryThrows alive on this thread

// Allocates nothing: there may be nothing left to allocate.
[[noreturn]] void report_and_exit() {
    const char* parts[] = {s_program, ": out of memory\n"};
    for (const char* part : parts) {
        std::size_t left = std::strlen(part);
        while (left > 0) {
            // A failed write ends that part, since nothing else can be done at this point.
            const ssize_t n = ::write(STDERR_FILENO, part, left);
            if (n <= 0)
                break;
            part += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    ::_exit(2);
}

[[noreturn]] void on_terminate() {
    // Rethrowing is the only way to learn the type of the current exception. Anything other than
    // bad_alloc goes to the previous handler, and then to abort if that handler returns.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            report_and_exit();
        } catch (...) {
        }
    }
    if (s_previous != nullptr)
        s_previous();
    std::abort();
}

void on_failed_allocation() {
    // Throwing makes operator new fail with bad_alloc. Returning instead would make operator new
    // try the allocation again.
    if (t_throwing > 0)
        throw std::bad_alloc();
    report_and_exit();
}

} // namespace

void exit_on_unhandled_out_of_memory(const char* program) {
    s_program = program;
    std::terminate_handler previous = std::set_terminate(on_terminate);
    // A second call would otherwise record this handler as the previous one, and it would then
    // call itself.
    if (previous != on_terminate)
        s_previous = previous;
}

void exit_on_out_of_memory(const char* program) {
    exit_on_unhandled_out_of_memory(program);
    std::set_new_handler(on_failed_allocation);
}

OutOfMemoryThrows::OutOfMemoryThrows() {
    // A count rather than a flag, so nested scopes keep throwing until the outermost one ends.
    ++t_throwing;
}

OutOfMemoryThrows::~OutOfMemoryThrows() {
    --t_throwing;
}

} // namespace tavlo::sys
