#pragma once

#include "app/tavlo_app.hpp"
#include "sys/expected.hpp"
#include "ui/entity.hpp"
#include "ui/test/test_platform.hpp"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace tavlo::headless {

// Writes one line of the run's standard output; the line break is added.
using LineWriter = std::function<void(std::string_view line)>;

// How long one settle waits at most for a folder comparison, and how often it looks.
inline constexpr std::chrono::seconds settle_limit{120};
inline constexpr std::chrono::milliseconds settle_poll{20};

// What every step reaches the window through: the test application, its one window and the root view.
struct HeadlessWindow {
    ui::test::TestAppContext& cx;
    ui::test::TestWindow window;
    ui::Entity<app::TavloApp> root;
    LineWriter write_line;
    // How long one settle waits for a running folder comparison.
    std::chrono::steady_clock::duration comparison_wait = settle_limit;

    ui::App& app() const { return cx.app(); }
    const app::TavloApp& view() const { return root.read(cx.app()); }
};

// Runs what is runnable, takes the outcome of a finished folder comparison, and draws one frame.
void refresh_window(HeadlessWindow& w);

// refresh_window, then, while a folder comparison runs, again every settle_poll of real time for at
// most the window's comparison_wait. The simulated clock stands still meanwhile. A comparison still
// running then is an error: the run must not go on, and end as a success, without its outcome.
sys::expected<void, std::string> settle(HeadlessWindow& w);

// The error of settle when a folder comparison is still running.
sys::expected<void, std::string> comparison_ended(const HeadlessWindow& w);

} // namespace tavlo::headless
