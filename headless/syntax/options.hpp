#pragma once

#include "sys/expected.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::headless {

// The value of an option, from the first argument (argument 0 included) that is the option itself,
// followed by its value, or the option joined to its value by "=". The option as the last argument has
// no value. A value is taken as it is, even when it looks like an option.
std::optional<std::string> option_value(const std::vector<std::string>& args, std::string_view name);

// The steps of a --steps value: cut at every ';', empty pieces kept, nothing trimmed.
std::vector<std::string> split_steps(std::string_view text);

// The steps of a steps file: one per line ("\n" or "\r\n"); a final line break ends the last line
// rather than starting an empty one.
std::vector<std::string> split_step_lines(std::string_view text);

struct WindowSize {
    float width = 1180;
    float height = 700;
};

// A --size value: two numbers separated by ',', 'x' or 'X', blanks around each allowed. The error is
// the message of the run.
sys::expected<WindowSize, std::string> parse_size(std::string_view value);

} // namespace tavlo::headless
