// Frames of the windowed program: the real TavloApp as the root view of a test-platform window, drawn with
// Qt's text system on the offscreen platform.
//
// TextRedraw: one redraw of the text view with nothing changed (W1: 1,000,000 lines, W3: 200,000 lines
//   without a common line), with folding off and on.
// TextScroll: one wheel event of a page, then the frame it asks for.
// FirstFrame: both texts set again (a new comparison), then one frame: the comparison, the first
//   display list, the measuring of the lines and the first paint. Compare: the comparison alone on the
//   same lines, for the difference.
// FolderRedraw: one redraw of the folder list on the F1 tree (20,000 files), all entries or only the
//   differing ones.

#include "app/tavlo_app.hpp"
#include "bench/bench_data.hpp"
#include "bench/tree_data.hpp"
#include "engine/compare.hpp"
#include "engine/textfile.hpp"
#include "sys/check.hpp"
#include "ui/qt_text/qt_text_system.hpp"
#include "ui/test/test_platform.hpp"
#include "ui/view.hpp"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using namespace tavlo;
using app::TavloApp;

std::shared_ptr<ui::TextSystem> qt_text() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static auto system = std::make_shared<ui::QtTextSystem>();
    return system;
}

struct Texts {
    engine::DecodedText left;
    engine::DecodedText right;
};

engine::DecodedText decoded(std::string bytes, const char* name) {
    return std::get<engine::DecodedText>(engine::decode_text(std::move(bytes), name));
}

const Texts& w1() {
    static const Texts texts = [] {
        bench::TextPair p = bench::make_w1();
        return Texts{decoded(std::move(p.left), "w1-left.txt"), decoded(std::move(p.right), "w1-right.txt")};
    }();
    return texts;
}

const Texts& w3() {
    static const Texts texts = [] {
        bench::TextPair p = bench::make_w3();
        return Texts{decoded(std::move(p.left), "w3-left.txt"), decoded(std::move(p.right), "w3-right.txt")};
    }();
    return texts;
}

// The F1 trees, written once per process into a scratch folder that is removed at exit.
const std::string& f1_root() {
    static const std::string root = [] {
        char tmpl[] = "/tmp/tavlo-frame-bench-XXXXXX";
        const bool made = mkdtemp(tmpl) != nullptr;
        TAVLO_CHECK(made, "no scratch folder for the F1 trees", std::strerror(errno));
        std::string dir = tmpl;
        const bool written = bench::write_trees(dir).has_value();
        TAVLO_CHECK(written, "the F1 trees could not be written", dir);
        std::atexit([] { std::filesystem::remove_all(f1_root()); });
        return dir;
    }();
    return root;
}

// The main window of a headless TavloApp (no settings file, no polling timer) on the test platform.
struct MainWindow {
    ui::test::TestAppContext cx{qt_text()};
    std::optional<ui::Entity<TavloApp>> view;
    std::optional<ui::test::TestWindow> window;

    MainWindow() {
        setenv("APPDATA", "/nonexistent-tavlo-bench", 1);
        window.emplace(cx.open_window(
            [this](ui::Window& w, ui::App& a) {
                view = a.new_entity<TavloApp>(
                    [&](TavloApp::Cx& vcx) { return TavloApp::make(w, vcx, {}, true); });
                return ui::AnyView(*view);
            },
            {}, ui::test::TestPlatform::default_window_size));
        cx.run_until_parked();
    }

    template <class F> void act(F&& f) {
        view->update(cx.app(), [&](TavloApp& self, TavloApp::Cx& vcx) {
            f(self);
            vcx.notify();
        });
        cx.run_until_parked();
    }
    const TavloApp& state() { return view->read(cx.app()); }

    void set_texts(const Texts& t, bool collapse) {
        act([&](TavloApp& self) {
            self.settings.collapse_unchanged = collapse;
            self.set_text_side(engine::Side::Left, t.left);
            self.set_text_side(engine::Side::Right, t.right);
        });
    }

    // Opens both folders and waits for the background comparison to arrive.
    void open_folders(const std::string& root, bool only_differences) {
        act([&](TavloApp& self) {
            self.settings.only_differences = only_differences;
            self.open_side(engine::Side::Left, root + "/left");
            self.open_side(engine::Side::Right, root + "/right");
        });
        for (;;) {
            bool arrived = false;
            act([&](TavloApp& self) { arrived = poll_compare_result(self); });
            if (arrived)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

void text_counters(benchmark::State& state, MainWindow& m) {
    state.counters["rows"] = static_cast<double>(m.state().text_result->rows.size());
    state.counters["items"] = static_cast<double>(m.state().text_view.text_metrics->total_rows);
    state.counters["visible"] = static_cast<double>(m.state().text_view.text_metrics->visible_rows);
}

void text_redraw(benchmark::State& state, const Texts& texts) {
    MainWindow m;
    m.set_texts(texts, state.range(0) != 0);
    m.window->draw();
    for (auto _ : state)
        m.window->draw();
    text_counters(state, m);
}

void text_scroll(benchmark::State& state, const Texts& texts) {
    MainWindow m;
    m.set_texts(texts, state.range(0) != 0);
    m.window->draw();
    const ui::Bounds track = m.state().text_view.text_metrics->vertical_track;
    const ui::Point over{track.left() / 2, track.top() + 40};
    const double page = static_cast<double>(m.state().text_view.text_metrics->visible_rows);
    for (auto _ : state) {
        const TavloApp& s = m.state();
        if (s.text_view.text_first_row + 2 * s.text_view.text_metrics->visible_rows >=
            s.text_view.text_metrics->total_rows) {
            state.PauseTiming();
            m.act([](TavloApp& self) { self.text_view.text_first_row = 0; });
            state.ResumeTiming();
        }
        m.window->simulate_scroll(over, {ui::ScrollDelta::Unit::Lines, {0, static_cast<float>(-page)}});
    }
    text_counters(state, m);
}

void first_frame(benchmark::State& state, const Texts& texts) {
    MainWindow m;
    const bool collapse = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The earlier result is dropped outside the timing: a start has none.
        m.act([](TavloApp& self) { self.text_result.reset(); });
        m.view->update(m.cx.app(), [&](TavloApp& self, TavloApp::Cx& vcx) {
            self.settings.collapse_unchanged = collapse;
            self.set_text_side(engine::Side::Left, texts.left);
            self.set_text_side(engine::Side::Right, texts.right);
            vcx.notify();
        });
        state.ResumeTiming();
        m.cx.run_until_parked(); // draws the frame that the change asked for
    }
    text_counters(state, m);
}

void compare(benchmark::State& state, const Texts& texts) {
    for (auto _ : state) {
        auto diff = std::make_shared<const engine::TextDiff>(
            engine::compare_lines(texts.left.lines, texts.right.lines, false, false));
        benchmark::DoNotOptimize(diff);
        state.PauseTiming();
        diff.reset();
        state.ResumeTiming();
    }
}

void folder_redraw(benchmark::State& state) {
    MainWindow m;
    m.open_folders(f1_root(), state.range(0) != 0);
    m.window->draw();
    for (auto _ : state)
        m.window->draw();
    const auto& entries = std::get<engine::Entries>(*m.state().folder_outcome).entries;
    state.counters["entries"] = static_cast<double>(entries.size());
}

void BM_TextRedraw_W1(benchmark::State& state) {
    text_redraw(state, w1());
}
void BM_TextRedraw_W3(benchmark::State& state) {
    text_redraw(state, w3());
}
void BM_TextScroll_W1(benchmark::State& state) {
    text_scroll(state, w1());
}
void BM_TextScroll_W3(benchmark::State& state) {
    text_scroll(state, w3());
}
void BM_FirstFrame_W1(benchmark::State& state) {
    first_frame(state, w1());
}
void BM_FirstFrame_W3(benchmark::State& state) {
    first_frame(state, w3());
}
void BM_Compare_W1(benchmark::State& state) {
    compare(state, w1());
}
void BM_Compare_W3(benchmark::State& state) {
    compare(state, w3());
}
void BM_FolderRedraw_F1(benchmark::State& state) {
    folder_redraw(state);
}

} // namespace

// The argument is the collapse setting (text) or only_differences (folder).
BENCHMARK(BM_TextRedraw_W1)->ArgName("collapse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRedraw_W3)->ArgName("collapse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextScroll_W1)->ArgName("collapse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextScroll_W3)->ArgName("collapse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_W1)->ArgName("collapse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_W3)->ArgName("collapse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare_W1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compare_W3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderRedraw_F1)->ArgName("only")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
