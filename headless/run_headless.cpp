#include "headless/run_headless.hpp"

#include "app/actions.hpp"
#include "app/headless_paths.hpp"
#include "headless/run_step.hpp"
#include "headless/syntax/options.hpp"
#include "sys/check.hpp"
#include "sys/error_text.hpp"
#include "sys/fs.hpp"
#include "sys/process_end.hpp"
#include "sys/standard_fds.hpp"
#include "sys/utf8.hpp"
#include "sys/visible_controls.hpp"
#include "text_input/actions.hpp"
#include "ui/view.hpp"
#include "views/first_fonts.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <future>

namespace tavlo::headless {

namespace {

// Any fixed seed: a run must play the same way every time.
constexpr std::uint64_t dispatcher_seed = 0x7461766c6f;

// How long the run waits, after its window's first frame, for a folder comparison that started with the
// load.
constexpr std::chrono::seconds first_outcome_wait{1};

// The options are named in ASCII, so they are found in the arguments' bytes as in their text; only the
// values are converted to text, a path's only for showing it.
sys::expected<std::vector<std::string>, std::string> read_steps(const std::vector<std::string>& args) {
    if (auto steps = option_value(args, "--steps"))
        return split_steps(sys::to_text_lossy(*steps));
    auto path = option_value(args, "--steps-file");
    if (!path)
        return std::vector<std::string>();
    auto bytes = sys::read_file(*path);
    if (!bytes)
        return sys::unexpected(fmt::format("{}: {}", sys::to_text_lossy(*path), bytes.error().message));
    if (!sys::is_valid_utf8(*bytes))
        return sys::unexpected(
            fmt::format("{}: {}", sys::to_text_lossy(*path), sys::fs_error(EILSEQ).message));
    return split_step_lines(*bytes);
}

// What was written so far goes out; a full disk or a closed standard output ends the run, which must not
// report success with its output lost.
sys::expected<void, std::string> flush_stdout() {
    if (std::fflush(stdout) == 0) {
        if (!std::ferror(stdout))
            return {};
        // An earlier write failed and its bytes are gone; what it failed on is no longer known.
        errno = EIO;
    }
    return sys::unexpected(fmt::format("標準出力に書き込めません: {}", sys::fs_error(errno).message));
}

} // namespace

void prepare_text_environment() {
    // Nothing is shown, so Qt (which only measures text here) never needs a display.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

std::unique_ptr<ui::test::TestAppContext> headless_app(std::shared_ptr<ui::TextSystem> text) {
    auto cx = std::make_unique<ui::test::TestAppContext>(std::move(text), dispatcher_seed,
                                                         ui::test::Frames::OnDraw);
    cx->update([](ui::App& app) {
        text_input::bind_text_input_keys(app);
        app::bind_app_keys(app);
    });
    return cx;
}

HeadlessWindow open_headless_window(ui::test::TestAppContext& cx, std::vector<std::string> paths,
                                    WindowSize size, LineWriter write_line) {
    return open_headless_window(cx, app::TavloApp::load(std::move(paths), true), size, std::move(write_line));
}

HeadlessWindow open_headless_window(ui::test::TestAppContext& cx, app::TavloApp loaded, WindowSize size,
                                    LineWriter write_line, std::chrono::steady_clock::duration outcome_wait) {
    std::optional<ui::Entity<app::TavloApp>> root;
    ui::test::TestWindow window = cx.open_window([&](ui::Window& window, ui::App& app) {
        root = app.new_entity<app::TavloApp>(
            [&](app::TavloApp::Cx& vcx) { return app::TavloApp::make(window, vcx, std::move(loaded)); });
        return ui::AnyView(*root);
    });
    TAVLO_CHECK(root.has_value(), "the headless window opened without its root view");
    HeadlessWindow w{cx, window, *root, std::move(write_line)};
    cx.dispatcher().run_until_parked();
    w.window.simulate_resize({size.width, size.height});
    if (outcome_wait > outcome_wait.zero() && w.view().job_receiver) {
        // The first frame is drawn while the folder comparison runs, and its outcome waited for: the
        // settle then takes it into the next frame at once instead of polling for it.
        refresh_window(w);
        w.root.update(w.app(), [&](app::TavloApp& view, app::TavloApp::Cx&) {
            app::wait_for_compare_result(view, outcome_wait);
        });
    }
    // A comparison that outlasts this settle is refused by the run (comparison_ended), which also
    // serves the callers that open a window for a test.
    (void)settle(w);
    return w;
}

void write_stdout_line(std::string_view line) {
    // Only the run's own thread writes to standard output, so the stream's lock is not taken for each
    // of a dump's many lines.
    ::fwrite_unlocked(line.data(), 1, line.size(), stdout);
    ::fputc_unlocked('\n', stdout);
}

sys::expected<void, std::string> run_headless(const std::vector<std::string>& args, HeadlessRun& run,
                                              const TextSystemSource& text_source,
                                              const LineWriter& write_line) {
    auto steps = read_steps(args);
    if (!steps)
        return sys::unexpected(std::move(steps.error()));
    WindowSize size;
    if (auto value = option_value(args, "--size")) {
        auto parsed = parse_size(sys::to_text_lossy(*value));
        if (!parsed)
            return sys::unexpected(std::move(parsed.error()));
        size = *parsed;
    }
    // The inputs are read and compared, and a folder comparison started, while the text system is
    // loaded and started and its fonts are loaded. Qt's start sets the C library's locale from the
    // environment, which must not change while the load's threads write error texts: those are fixed to
    // the same locale beforehand, and the environment is set before any other thread starts.
    sys::error_texts_follow_environment();
    prepare_text_environment();
    std::future<app::TavloApp> loading =
        app::TavloApp::load_ahead_running(app::TavloApp::begin(true), app::headless_paths(args));
    std::shared_ptr<ui::TextSystem> text = text_source();
    views::load_first_fonts(*text, catalog::Lang::ja);
    run.cx = headless_app(std::move(text));
    HeadlessWindow& w = run.window.emplace(
        open_headless_window(*run.cx, loading.get(), size, write_line, first_outcome_wait));
    if (auto ended = comparison_ended(w); !ended)
        return ended;

    for (const std::string& step : *steps) {
        auto played = run_step(w, step);
        // What a step wrote is out before the next step, which may wait long, and before a failure's
        // message; a dump of many lines still goes out in few writes.
        auto flushed = flush_stdout();
        if (!played)
            return played;
        if (!flushed)
            return flushed;
    }

    const std::string& title = w.view().shown_title;
    write_line(fmt::format("title: {}", title.empty() ? "Tavlo" : sys::show_controls(title)));
    return flush_stdout();
}

int headless_main(const std::vector<std::string>& args, const TextSystemSource& text_source) {
    sys::reserve_standard_descriptors();
    HeadlessRun run;
    int code = 0;
    if (auto played = run_headless(args, run, text_source); !played) {
        // Messages quote steps, values and paths as given: they are shown in their visible form.
        const std::string line = fmt::format("error: {}\n", sys::show_controls(played.error()));
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        code = 2;
    }
    // Everything is written. Releasing the window, 20,000 folder entries and Qt would only delay the end;
    // the process ends as it is, also with a folder comparison thread still running. A build with leak
    // checks releases it all, so that what the run itself leaks is still seen.
    if constexpr (sys::checks_memory_at_exit)
        return code;
    sys::end_process_now(code);
}

} // namespace tavlo::headless
