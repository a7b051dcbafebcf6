/*
 * Moves the headless window on: refresh_window runs queued work, takes a finished comparison's
 * outcome into the root view and draws a frame. settle repeats this while a comparison runs, and
 * comparison_ended reports one still running as an error.
 */
#include "headless/headless_window.hpp"

#include <fmt/format.h>
#include <thread>

namespace tavlo::headless {

void refresh_window(HeadlessWindow& w) {
    w.cx.dispatcher().run_until_parked();
    // cx.notify is called only when poll_compare_result took an outcome, so a refresh with nothing
    // new marks nothing changed.
    w.root.update(w.app(), [](app::TavloApp& view, app::TavloApp::Cx& cx) {
        if (app::poll_compare_result(view))
            cx.notify();
    });
    w.window.draw();
}

sys::expected<void, std::string> settle(HeadlessWindow& w) {
    refresh_window(w);
    const auto start = std::chrono::steady_clock::now();
    while (w.view().job_receiver && std::chrono::steady_clock::now() - start < w.comparison_wait) {
        std::this_thread::sleep_for(settle_poll);
        refresh_window(w);
    }
    refresh_window(w);
    return comparison_ended(w);
}

sys::expected<void, std::string> comparison_ended(const HeadlessWindow& w) {
    if (!w.view().job_receiver)
        return {};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(w.comparison_wait).count();
    return sys::unexpected(fmt::format("フォルダの比較が {} 秒たっても終わりません", seconds));
}

} // namespace tavlo::headless
