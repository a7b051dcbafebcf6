#pragma once

// Where a program keeps its configuration: $APPDATA/NAME when APPDATA is set and not empty, else
// $XDG_CONFIG_HOME/NAME when that is an absolute path, else $HOME/.config/NAME; none when none of them
// applies.

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::sys {

std::optional<std::string> config_folder(std::string_view name);

} // namespace tavlo::sys
