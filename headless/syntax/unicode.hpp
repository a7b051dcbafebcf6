#pragma once

// The few Unicode operations the script needs, from ICU.

#include "sys/white_space.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::headless {

// The characters of a UTF-8 text; an ill-formed byte reads as U+FFFD.
std::u32string code_points(std::string_view text);

using sys::is_white_space;
using sys::trim_white_space;

// The pieces between runs of White_Space characters; empty pieces are dropped.
std::vector<std::string_view> split_white_space(std::string_view text);

// The full case mappings of one character, which may be several characters (ß upper-cases to SS).
std::string upper_case(char32_t c);
std::string lower_case(char32_t c);

} // namespace tavlo::headless
