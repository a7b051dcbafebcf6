#include "headless/headless_window.hpp"

#include <thread>

namespace tavlo::headless {

void refresh_window(HeadlessWindow& w) {
    w.cx.dispatcher().run_until_parked();
    w.root.update(w.app(), [](app::TavloApp& view, app::TavloApp::Cx& cx) {
        if (app::poll_compare_result(view))
            cx.notify();
    });
    w.window.draw();
}

void settle(HeadlessWindow& w) {
    refresh_window(w);
    const auto start = std::chrono::steady_clock::now();
    while (w.view().job_receiver && std::chrono::steady_clock::now() - start < settle_limit) {
        std::this_thread::sleep_for(settle_poll);
        refresh_window(w);
    }
    refresh_window(w);
}

} // namespace tavlo::headless
