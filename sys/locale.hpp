#pragma once

// The user's preferred display language, from the environment: the first non-empty entry of LANGUAGE
// (a colon-separated list; entries that are not valid UTF-8 are skipped), else the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty. "C", "POSIX" and a name that is not valid UTF-8 give
// no name.

#include <optional>
#include <string>

namespace tavlo::sys {

std::optional<std::string> preferred_ui_language();

} // namespace tavlo::sys
