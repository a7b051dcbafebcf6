#pragma once

namespace tavlo::app {

// The process entry of tavlo-app: help, the headless run, or the main window. Returns the exit code.
int gui_main(int argc, char** argv);

} // namespace tavlo::app
