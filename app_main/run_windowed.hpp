#pragma once

#include "app_main/windowed_start.hpp"

namespace tavlo::app {

// The main window, on the load that start_windowed began, until it closes (part of the Qt module).
int run_windowed(WindowedStart start);

} // namespace tavlo::app
