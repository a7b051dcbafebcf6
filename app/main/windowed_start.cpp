#include "app/main/windowed_start.hpp"

#include "headless/headless_paths.hpp"
#include "sys/error_text.hpp"

#include <memory>

namespace tavlo::app {

WindowedStart start_windowed(const std::vector<std::string>& args) {
    sys::error_texts_follow_environment();
    TavloApp begun = TavloApp::begin(false);
    const catalog::Lang lang = catalog::current_lang;
    // A load that fails before it says its threads run lets the start go on too (a broken promise).
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> threads_running = started->get_future();
    std::future<TavloApp> loading = TavloApp::load_ahead(std::move(begun), headless::headless_paths(args),
                                                         [started] { started->set_value(); });
    started.reset();
    threads_running.wait();
    return {std::move(loading), lang};
}

} // namespace tavlo::app
