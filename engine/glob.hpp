#pragma once

// Glob matching on code points, for callers that convert their patterns once and match many names.

#include <string_view>

namespace tavlo::engine::detail {

// glob_match on text already split into code points.
bool glob_match_points(std::u32string_view pattern, std::u32string_view text);

// glob_match where pattern and text are both ASCII (sys::is_ascii), so that every byte is one character.
bool glob_match_ascii(std::string_view pattern, std::string_view text);

} // namespace tavlo::engine::detail
