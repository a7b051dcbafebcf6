#pragma once

#include <string>
#include <string_view>

namespace tavlo::app {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The bytes as text: each maximal ill-formed subsequence becomes one U+FFFD.
std::string to_text_lossy(std::string_view bytes);

} // namespace tavlo::app
