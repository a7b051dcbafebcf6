#pragma once

// The element tree of the main window, rebuilt from the root view's state every frame.

#include "app/tavlo_app.hpp"

namespace tavlo::app {

// It starts by clearing the label registry.
ui::AnyElement build_main_window(TavloApp& app, ui::Window& window, TavloApp::Cx& cx);

} // namespace tavlo::app
