#pragma once

// The Unicode White_Space property (ICU), for every layer that skips or trims blanks.

#include <string_view>

namespace tavlo::sys {

bool is_white_space(char32_t c);

// The text without White_Space characters at either end. An ill-formed byte reads as U+FFFD, which is
// no White_Space, so it stays.
std::string_view trim_white_space(std::string_view text);

} // namespace tavlo::sys
