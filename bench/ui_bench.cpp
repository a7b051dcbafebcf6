// Frames of the UI framework on the test platform: a large tree, a huge virtual list, and the text cache.

#include "ui/fixed_text_system.hpp"
#include "ui/qt_text/qt_text_system.hpp"
#include "ui/test/test_platform.hpp"
#include "ui/ui.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fmt/format.h>

using namespace tavlo::ui;
using tavlo::ui::test::TestAppContext;

namespace {

// The view builds the same element tree on every render, so each timed frame redoes layout and
// painting of the full tree.
struct Tree {
    AnyElement render(Window&, Context<Tree>&) {
        // 100 rows of 20 elements (2 of them text): 2,001 elements, 200 text runs.
        Div root = div().flex_col().size_full().font_family("Yu Gothic UI").text_size(13);
        for (int r = 0; r < 100; ++r) {
            // Each row gets an id built from its index, so the 100 ids differ.
            Div row = div().id(fmt::format("row-{}", r)).flex_row().h_px(20).gap(4).items_center().px(8);
            // Builders change the element in place and hand it back.
            std::move(row).child(
                div().w_px(72).flex_none().text_ellipsis().child(fmt::format("entry {}", r)));
            // The 17 swatches differ only in colour, which is offset by k from one base value.
            for (int k = 0; k < 17; ++k)
                std::move(row).child(div().size_px(8).rounded(2).bg(rgb(0x2d1b4e + k)).flex_none());
            std::move(row).child(div().flex_1().min_w_0().child(fmt::format("{} bytes", r * 1234)));
            std::move(root).child(std::move(row));
        }
        return root;
    }
};

// The callback builds elements only for the index range [start, end) it is handed, so frame cost
// follows that range and not the 1,000,000 count.
struct List {
    AnyElement render(Window&, Context<List>&) {
        return div().size_full().child(
            uniform_list("rows", 1'000'000, [](size_t start, size_t end, Window&, App&) {
                std::vector<AnyElement> rows;
                for (size_t i = start; i < end; ++i)
                    rows.push_back(
                        div().h_px(24).flex_row().px(8).child(fmt::format("folder/file-{}.txt", i)));
                return rows;
            }).size_full());
    }
};

// Without Qt, each call makes a new FixedTextSystem. With Qt, the platform variable is set first,
// and one static QtTextSystem is built on the first call and shared by every later Qt benchmark.
std::shared_ptr<TextSystem> text_system(bool qt) {
    if (!qt)
        return std::make_shared<FixedTextSystem>();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static auto system = std::make_shared<QtTextSystem>();
    return system;
}

// One draw runs before the timed loop, so first-frame layout and shaping are not timed. The shaped
// count is sampled after that draw. The layout and primitive counters read after the loop reflect
// the last frame, and shaped_after_first_frame counts only shapings done during the timed frames.
template <class View> void frames(benchmark::State& state, bool qt, Size window_size) {
    TestAppContext cx(text_system(qt));
    auto w = cx.open_window(
        [](Window&, App& app) { return AnyView(app.new_entity<View>([](auto&) { return View{}; })); }, {},
        window_size);
    w.draw();
    size_t shaped = w.window().text_system().shaped_count();
    for (auto _ : state)
        w.draw();
    state.counters["layout_nodes"] = static_cast<double>(w.window().layout_engine().node_count());
    state.counters["primitives"] = static_cast<double>(w.window().scene().primitives.size());
    state.counters["shaped_after_first_frame"] =
        static_cast<double>(w.window().text_system().shaped_count() - shaped);
}

// Tall enough for every row of the tree to be painted.
constexpr Size tall{1180, 2100};
// This is the height used for the million-row list.
constexpr Size usual{1180, 700};

void BM_TreeFrame_FixedText(benchmark::State& state) {
    frames<Tree>(state, false, tall);
}
void BM_TreeFrame_QtText(benchmark::State& state) {
    frames<Tree>(state, true, tall);
}
void BM_MillionItemListFrame_QtText(benchmark::State& state) {
    frames<List>(state, true, usual);
}

// The same run shaped twice in one frame costs one shaping.
void BM_ShapeSameRunTwice(benchmark::State& state) {
    // The window's view renders a bare div, so the only shaping counted here comes from the two
    // direct shape_line calls.
    TestAppContext cx(text_system(true));
    auto w = cx.open_window([](Window&, App& app) {
        struct Empty {
            AnyElement render(Window&, Context<Empty>&) { return div(); }
        };
        return AnyView(app.new_entity<Empty>([](auto&) { return Empty{}; }));
    });
    WindowTextSystem& ts = w.window().text_system();
    std::vector<TextRun> runs{{11, Font{"Consolas", {}}, rgb(0), std::nullopt, std::nullopt}};
    size_t before = ts.shaped_count();
    int frame = 0;
    for (auto _ : state) {
        std::string text = fmt::format("line {:06}", frame++ % 1000000);
        benchmark::DoNotOptimize(ts.shape_line(text, 13, runs));
        benchmark::DoNotOptimize(ts.shape_line(text, 13, runs));
        // Each iteration is closed as one frame, and shapings_per_frame divides the total by the
        // iteration count.
        ts.finish_frame();
    }
    state.counters["shapings_per_frame"] =
        static_cast<double>(ts.shaped_count() - before) / static_cast<double>(state.iterations());
}

} // namespace

// The frame benchmarks report milliseconds and the shaping benchmark microseconds.
BENCHMARK(BM_TreeFrame_FixedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFrame_QtText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionItemListFrame_QtText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeSameRunTwice)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
