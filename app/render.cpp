#include "app/tavlo_app.hpp"

namespace tavlo::app {

ui::AnyElement TavloApp::render(ui::Window& window, Cx& cx) {
    recompute(window);
    return build_main_window(*this, window, cx);
}

} // namespace tavlo::app
