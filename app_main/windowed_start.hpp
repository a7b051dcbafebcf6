#pragma once

#include "app/tavlo_app.hpp"
#include "catalog/lang.hpp"

#include <future>
#include <string>
#include <vector>

namespace tavlo::app {

// What the windowed run has begun before Qt is loaded: the inputs read and compared on another thread.
struct WindowedStart {
    std::future<TavloApp> loading;
    catalog::Lang lang; // of the settings, read first
};

// Reads the settings (so that the language is known from the start), fixes the error texts to the
// environment's locale (Qt's start changes the C library's), and starts reading and comparing the
// inputs of the raw arguments on another thread. Returns once the load's threads run: loading Qt's
// libraries holds up every thread that starts meanwhile.
WindowedStart start_windowed(const std::vector<std::string>& args);

} // namespace tavlo::app
