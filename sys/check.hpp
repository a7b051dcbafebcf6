#pragma once

// The one way to stop on a broken invariant. TAVLO_CHECK(cond, "message") and TAVLO_UNREACHABLE("message")
// write "file:line: message" to standard error and abort. A string after the message, if given, is
// appended after ": " to name the value that broke the rule. Nothing is allocated on the way out: the
// invariant may be the heap's.

#include <string_view>

namespace tavlo::sys {

[[noreturn]] void check_failed(const char* file, int line, std::string_view message,
                               std::string_view detail = {}) noexcept;

} // namespace tavlo::sys

#define TAVLO_CHECK(cond, ...)                                                                               \
    ((cond) ? static_cast<void>(0) : ::tavlo::sys::check_failed(__FILE__, __LINE__, __VA_ARGS__))

#define TAVLO_UNREACHABLE(...) ::tavlo::sys::check_failed(__FILE__, __LINE__, __VA_ARGS__)
