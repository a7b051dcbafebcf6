/*
 * Each frame first recomputes any dirty state and the title, then trims the view cache to the
 * current results, and then builds the element tree.
 */
#include "app/layout.hpp"
#include "app/tavlo_app.hpp"

namespace tavlo::app {

ui::AnyElement TavloApp::render(ui::Window& window, Cx& cx) {
    recompute(window);
    view_cache.keep_only(text_result, folder_outcome);
    return build_main_window(*this, window, cx);
}

} // namespace tavlo::app
