#pragma once

// UTF-8 checks and conversions shared by every layer: text arrives as bytes (files, names, arguments,
// the environment) and becomes text here.

#include <string>
#include <string_view>

namespace tavlo::sys {

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t c);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The bytes as text, each maximal ill-formed subpart replaced by one U+FFFD.
std::string to_text_lossy(std::string_view bytes);

} // namespace tavlo::sys
