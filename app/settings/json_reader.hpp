#pragma once

// Reading settings.json.

#include "app/settings/settings.hpp"

#include <optional>
#include <string_view>

namespace tavlo::app {

// settings.json's text, or none when the text is not a valid settings record.
std::optional<Settings> parse_settings_json(std::string_view text);

} // namespace tavlo::app
