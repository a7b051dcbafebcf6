#include "sys/error_text.hpp"

#include <atomic>
#include <cstring>
#include <locale.h>

namespace tavlo::sys {

namespace {

// Absent: the current locale. Set before the threads that read it start, or while none runs.
std::atomic<locale_t> s_locale{nullptr};

void replace_locale(locale_t next) {
    if (locale_t previous = s_locale.exchange(next))
        ::freelocale(previous);
}

} // namespace

void error_texts_follow_environment() {
    locale_t chosen = ::newlocale(LC_ALL_MASK, "", nullptr);
    // setlocale(LC_ALL, "") changes nothing when one category cannot be loaded, and the program starts in
    // the C locale.
    if (!chosen)
        chosen = ::newlocale(LC_ALL_MASK, "C", nullptr);
    replace_locale(chosen);
}

void error_texts_follow_current_locale() {
    replace_locale(nullptr);
}

std::string error_text(int code) {
    // Both are safe on any thread: strerror_l reads only the given locale and keeps the text of an unknown
    // code per thread; the GNU strerror_r returns a pointer into the buffer or to a static text.
    if (locale_t locale = s_locale.load(std::memory_order_acquire))
        return ::strerror_l(code, locale);
    char buffer[256];
    return ::strerror_r(code, buffer, sizeof buffer);
}

} // namespace tavlo::sys
