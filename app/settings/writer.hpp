#pragma once

// Writing settings.json.

#include "app/settings/settings.hpp"

#include <string>

namespace tavlo::app {

// The JSON text of settings.json: two blanks of indentation per level, the keys in the record's order,
// no line break after the final brace.
std::string serialize_settings(const Settings& settings);

} // namespace tavlo::app
