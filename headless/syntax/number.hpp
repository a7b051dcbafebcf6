#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavlo::headless {

// A decimal floating-point number: an optional sign, digits with an optional decimal point, an
// optional exponent after 'e' or 'E'; or inf, infinity or nan in any letter case, also signed. Nothing
// else, not even a blank. Values beyond the range of a float become infinities or zeros.
std::optional<float> parse_f32(std::string_view text);

// An optional '+' and one or more decimal digits whose value is at most `max`.
std::optional<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t max = UINT64_MAX);

} // namespace tavlo::headless
