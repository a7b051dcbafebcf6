#include "sys/console.hpp"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tavlo::sys {

namespace {

bool is_valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        unsigned lo = 0x80, hi = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0)
                lo = 0xA0;
            if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0)
                lo = 0x90;
            if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto b = static_cast<unsigned char>(s[i + k]);
            unsigned l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
            if (b < l || b > h)
                return false;
        }
        i += len;
    }
    return true;
}

} // namespace

bool color_allowed(bool is_terminal, const char* no_color, const char* term) {
    if (!is_terminal)
        return false;
    if (no_color != nullptr && no_color[0] != '\0')
        return false;
    return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0;
}

std::optional<std::size_t> parse_columns(std::string_view value) {
    if (!is_valid_utf8(value))
        return std::nullopt;
    if (!value.empty() && value.front() == '+')
        value.remove_prefix(1);
    if (value.empty())
        return std::nullopt;
    std::size_t n = 0;
    constexpr std::size_t max = std::numeric_limits<std::size_t>::max();
    for (char ch : value) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        auto digit = static_cast<std::size_t>(ch - '0');
        if (n > (max - digit) / 10)
            return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

std::optional<std::size_t> terminal_columns(int fd) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0)
        return std::nullopt;
    return static_cast<std::size_t>(ws.ws_col);
}

ConsoleInfo probe_console() {
    ConsoleInfo info;
    info.is_terminal = isatty(STDOUT_FILENO) == 1;
    info.color_supported = color_allowed(info.is_terminal, std::getenv("NO_COLOR"), std::getenv("TERM"));
    if (const char* columns = std::getenv("COLUMNS"))
        info.width = parse_columns(columns);
    if (!info.width)
        info.width = terminal_columns(STDOUT_FILENO);
    return info;
}

} // namespace tavlo::sys
