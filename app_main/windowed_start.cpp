/*
 * Begins the windowed run: the error texts and the settings first, then the language they set,
 * then the load on another thread of the paths taken from the arguments.
 */
#include "app_main/windowed_start.hpp"

#include "app/headless_paths.hpp"
#include "sys/error_text.hpp"

namespace tavlo::app {

WindowedStart start_windowed(const std::vector<std::string>& args) {
    sys::error_texts_follow_environment();
    TavloApp begun = TavloApp::begin(false);
    const catalog::Lang lang = catalog::current_lang;
    return {TavloApp::load_ahead_running(std::move(begun), headless_paths(args)), lang};
}

} // namespace tavlo::app
