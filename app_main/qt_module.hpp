#pragma once

// The parts of tavlo-app that run on Qt are modules of their own, loaded when they are first needed: a
// headless run starts reading and comparing its inputs before Qt's fifty-odd libraries are loaded and
// relocated, instead of after, and loads only Qt's text system (QtGui), not the windowed program's
// widgets and SVG. The modules find the rest of the program (the engine, the views, the root view) in
// the executable, which exports it.

#include "app_main/windowed_start.hpp"
#include "ui/text_system.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tavlo::app {

// tavlo-app-qt.so: the windowed program.
struct WindowedModule {
    // The main window, on what start_windowed began; returns the exit code.
    int (*run_windowed)(WindowedStart start);
};

// tavlo-app-qt-text.so: Qt's text system without a display, for the headless run.
struct TextModule {
    // headless::headless_text_system.
    std::shared_ptr<ui::TextSystem> (*headless_text_system)();
};

// Each loads its module once, from the executable's folder or, as installed, from ../lib/tavlo beside
// it. A module that cannot be loaded ends the program with a message and exit code 2.
const WindowedModule& windowed_module();
const TextModule& text_module();

} // namespace tavlo::app

// The modules' entries, looked up by name.
extern "C" const tavlo::app::WindowedModule* tavlo_app_windowed_module();
extern "C" const tavlo::app::TextModule* tavlo_app_text_module();
