#pragma once

#include <string>
#include <vector>

namespace tavlo::app {

// The files and folders named on the command line, in order: every argument after the program name
// except those that begin with "--", and except the value after "--size", "--steps", "--shots" and
// "--steps-file". The windowed and the headless run both open the first two. Only ASCII is looked at, so
// the arguments may be the bytes the system passed, and the paths then keep them.
std::vector<std::string> headless_paths(const std::vector<std::string>& args);

} // namespace tavlo::app
