#pragma once

// The full Unicode lower-case mapping (ICU) for every layer: root locale, so there is no Turkish dotless
// i and a final capital sigma becomes a final small sigma; one character may become several.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tavlo::sys {

// Maps UTF-16 text into `out` and gives the length of the mapping; when that is more than out.size(),
// `out` holds nothing of use and the call is to be made again with that much room. Unpaired surrogates
// stay as they are.
std::size_t lower_case(std::u16string_view text, std::span<char16_t> out);

// The same for UTF-8 text; each maximal ill-formed subpart becomes one U+FFFD.
std::string lower_case(std::string_view text);

} // namespace tavlo::sys
