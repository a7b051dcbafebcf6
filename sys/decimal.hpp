#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tavlo::sys {

// An unsigned size written in decimal: an optional '+', then one or more ASCII digits and nothing else,
// without overflow. Anything else gives no value.
std::optional<std::size_t> parse_decimal(std::string_view text);

} // namespace tavlo::sys
