/*
 * Reports a failed check on standard error as "file:line: message", with ": detail" when there is
 * one, and aborts. It writes with raw write calls and a stack buffer, so it needs no allocation or
 * stdio at the point of failure.
 */
#include "sys/check.hpp"

#include <cstdlib>
#include <unistd.h>

namespace tavlo::sys {

namespace {

void write_all(std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
        // On an error or a zero-byte write the rest of the text is dropped, and the report goes
        // on.
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Decimal digits into a buffer on the stack.
std::string_view line_digits(int line, char (&buffer)[16]) noexcept {
    char* end = buffer + sizeof buffer;
    char* p = end;
    // A negative line prints as 0; 16 bytes hold every digit of any unsigned value.
    unsigned value = line < 0 ? 0u : static_cast<unsigned>(line);
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && p != buffer);
    return {p, static_cast<std::size_t>(end - p)};
}

} // namespace

void check_failed(const char* file, int line, std::string_view message, std::string_view detail) noexcept {
    char digits[16];
    write_all(file);
    write_all(":");
    write_all(line_digits(line, digits));
    write_all(": ");
    write_all(message);
    if (!detail.empty()) {
        write_all(": ");
        write_all(detail);
    }
    write_all("\n");
    std::abort();
}

} // namespace tavlo::sys
