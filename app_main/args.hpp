#pragma once

// The command line of tavlo-app, as its entry reads it before anything else runs.

#include "catalog/lang.hpp"

#include <string>
#include <vector>

namespace tavlo::app {

// The command-line arguments as UTF-8 text; bytes that are not valid UTF-8 become U+FFFD.
std::vector<std::string> args_as_text(int argc, char** argv);

// Any argument after the program name that is exactly "-h" or "--help".
bool wants_help(const std::vector<std::string>& args);

// The language of the help text: the last --lang value before a "--", when it names a language; else
// the display language.
catalog::Lang help_lang(const std::vector<std::string>& args);

} // namespace tavlo::app
