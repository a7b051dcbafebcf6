#pragma once

// The part of tavlo-app that runs on Qt is a module of its own, loaded when it is first needed: a
// headless run starts reading and comparing its inputs before Qt's fifty-odd libraries are loaded and
// relocated, instead of after. The module finds the rest of the program (the engine, the views, the
// root view) in the executable, which exports it.

#include "ui/text_system.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::app {

struct QtModule {
    // The windowed program, on the process's raw arguments; returns the exit code.
    int (*run_windowed)(const std::vector<std::string>& args);
    // Qt's text system for a headless run (headless::headless_text_system).
    std::shared_ptr<ui::TextSystem> (*headless_text_system)();
};

// Loads the module (once) from the executable's folder, or from ../lib/tavlo beside it as installed.
// A module that cannot be loaded ends the program with a message and exit code 2.
const QtModule& qt_module();

} // namespace tavlo::app

// The module's one entry, looked up by name.
extern "C" const tavlo::app::QtModule* tavlo_app_qt_module();
