#pragma once

// What tavlo-cli needs to know about its console: is standard output a terminal, does that terminal
// take colour escape sequences, and how many columns wide is it.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavlo::sys {

struct ConsoleInfo {
    bool is_terminal = false;
    bool color_supported = false;
    std::optional<std::size_t> width;
};

// Probes standard output and the environment (NO_COLOR, TERM, COLUMNS).
ConsoleInfo probe_console();

// Colour is possible on a terminal when NO_COLOR is unset or empty and TERM is set and not "dumb".
// A null pointer stands for an unset variable.
bool color_allowed(bool is_terminal, const char* no_color, const char* term);

// COLUMNS as a width: an optional '+', then one or more decimal digits and nothing else, without
// overflow. 0 is a valid width. Anything else gives no value.
std::optional<std::size_t> parse_columns(std::string_view value);

// The column count of the terminal behind the file descriptor, when it reports one above 0.
std::optional<std::size_t> terminal_columns(int fd);

} // namespace tavlo::sys
