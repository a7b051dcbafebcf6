#pragma once

// Reading the older app.ron, written in a parenthesised record notation: a map of quoted keys to quoted
// texts, whose "settings" entry holds the settings record in the same notation.

#include "app/settings/settings.hpp"

#include <optional>
#include <string_view>

namespace tavlo::app {

// app.ron's text, or none when it has no usable "settings" entry.
std::optional<Settings> parse_legacy_settings(std::string_view text);

} // namespace tavlo::app
