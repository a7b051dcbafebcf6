#pragma once

#include "headless/headless_window.hpp"
#include "headless/syntax/options.hpp"
#include "sys/expected.hpp"
#include "ui/text_system.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::headless {

// Writes the line and a line break to standard output's buffer, which run_headless flushes after every
// step, so that what was written before a failing step is there when the process ends.
void write_stdout_line(std::string_view line);

// Sets what the text system's start reads from the environment: Qt without a display. Changes the
// environment, so it runs before any other thread starts.
void prepare_text_environment();

// The text system of a run, made once prepare_text_environment has run; it may be loaded and started
// while other threads run.
using TextSystemSource = std::function<std::shared_ptr<ui::TextSystem>()>;

// The test application of a headless run on this text system (Qt's, without a display): the dispatcher
// with its fixed seed, the key bindings of the windowed program; no asset source.
std::unique_ptr<ui::test::TestAppContext> headless_app(std::shared_ptr<ui::TextSystem> text);

// Opens the one window with the root view built for a headless run, sizes it and settles it.
HeadlessWindow open_headless_window(ui::test::TestAppContext& cx, std::vector<std::string> paths,
                                    WindowSize size, LineWriter write_line);
// The same with the root view's state already loaded (app::TavloApp::load with headless = true). A folder
// comparison that the load started and that ends within `outcome_wait` is waited for after the window's
// first frame, so that the settle finds its outcome at once; a longer one arrives through the settles, the
// first settle's limit counting from after this wait.
HeadlessWindow open_headless_window(ui::test::TestAppContext& cx, app::TavloApp loaded, WindowSize size,
                                    LineWriter write_line,
                                    std::chrono::steady_clock::duration outcome_wait = {});

// What a headless run builds: the test application and its window, which refer to each other and are
// released together, the window first.
struct HeadlessRun {
    std::unique_ptr<ui::test::TestAppContext> cx;
    std::optional<HeadlessWindow> window;
};

// The headless run: reads the options, opens the root view in a window of the test platform (kept in
// `run`), plays the steps and writes the title line. The error is the message of the first failure; a
// standard output that cannot be written is one. `args` are the process arguments as the system passed
// them: the paths keep their bytes, which need not be UTF-8, and the options' values are read as text.
sys::expected<void, std::string> run_headless(const std::vector<std::string>& args, HeadlessRun& run,
                                              const TextSystemSource& text_source,
                                              const LineWriter& write_line = write_stdout_line);

// run_headless as a program: exit code 0 on success; the message as "error: …" on standard error and 2
// on failure. Ends the process itself, without releasing the run, except in builds with leak checks,
// where it returns the exit code.
int headless_main(const std::vector<std::string>& args, const TextSystemSource& text_source);

} // namespace tavlo::headless
