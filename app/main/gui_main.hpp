#pragma once

#include "catalog/lang.hpp"

#include <optional>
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

// The process entry of tavlo-app: help, the headless run, or the main window. Returns the exit code.
int gui_main(int argc, char** argv);

struct WindowedStart;

// The main window, on the load that start_windowed began, until it closes (part of the Qt module).
int run_windowed(WindowedStart start);

} // namespace tavlo::app
