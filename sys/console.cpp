/*
 * Fills ConsoleInfo from standard output and the environment. Colour needs a terminal first. The
 * width comes from COLUMNS, and the terminal's own report is asked only when COLUMNS gives no
 * value.
 */
#include "sys/console.hpp"

#include "sys/decimal.hpp"

#include <cstdlib>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tavlo::sys {

bool color_allowed(bool is_terminal, const char* no_color, const char* term) {
    if (!is_terminal)
        return false;
    if (no_color != nullptr && no_color[0] != '\0')
        return false;
    return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0;
}

std::optional<std::size_t> parse_columns(std::string_view value) {
    return parse_decimal(value);
}

std::optional<std::size_t> terminal_columns(int fd) {
    winsize ws{};
    // A reported width of 0 counts as no width, so callers never get 0 from the ioctl.
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0)
        return std::nullopt;
    return static_cast<std::size_t>(ws.ws_col);
}

ConsoleInfo probe_console() {
    ConsoleInfo info;
    info.is_terminal = isatty(STDOUT_FILENO) == 1;
    info.color_supported = color_allowed(info.is_terminal, std::getenv("NO_COLOR"), std::getenv("TERM"));
    // COLUMNS=0 parses to 0 and so skips the ioctl fallback below. Only an unset, unparsable or
    // overflowing value reaches it.
    if (const char* columns = std::getenv("COLUMNS"))
        info.width = parse_columns(columns);
    if (!info.width)
        info.width = terminal_columns(STDOUT_FILENO);
    return info;
}

} // namespace tavlo::sys
