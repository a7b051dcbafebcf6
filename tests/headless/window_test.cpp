// The steps against the root view on the test platform, where their effects can be read directly.

#include "headless/dump.hpp"
#include "headless/labels.hpp"
#include "headless/qt/headless_text_system.hpp"
#include "headless/run_headless.hpp"
#include "headless/run_step.hpp"
#include "headless/simulated_input.hpp"
#include "tests/support/scratch_folder.hpp"
#include "theme/dark_theme.hpp"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>

namespace tavlo::headless {
namespace {

// Fixture for the steps on the test platform: each test gets folders L and R that differ only in
// top/c.txt, the two files the clipboard-file step reads, and an APPDATA that points inside the
// scratch folder, so whatever reads APPDATA finds that folder.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        // same.txt matches on both sides and top/c.txt differs, which the dump shows as a changed
        // folder, its changed file and one same file.
        scratch.file("L/same.txt", "s\n");
        scratch.file("R/same.txt", "s\n");
        scratch.file("L/top/c.txt", "a\n");
        scratch.file("R/top/c.txt", "b\n");
        // Mixes CRLF endings with a lone CR; ClipboardSteps expects each CRLF to become LF and the
        // lone CR to stay.
        scratch.file("clip.txt", "one\r\ntwo\rthree\r\n");
        // A single 0xFF byte, which ClipboardSteps expects the clipboard-file step to refuse.
        scratch.file("bad.txt", "\xFF");
        setenv("APPDATA", scratch.path("appdata").c_str(), 1);
    }
    void TearDown() override {
        // The window is dropped before the app context that open() made it from, the reverse of
        // the order in which they were made.
        w.reset();
        cx.reset();
    }

    // Each call makes a new app context and window, replacing any earlier ones; every line the
    // window writes, as the dump step does, is appended to out.
    HeadlessWindow& open(std::vector<std::string> paths, WindowSize size = {}) {
        prepare_text_environment();
        cx = headless_app(headless_text_system());
        w.emplace(open_headless_window(*cx, std::move(paths), size,
                                       [this](std::string_view line) { out.emplace_back(line); }));
        return *w;
    }
    // nullopt when the clipboard holds no item, otherwise the text of the item.
    std::optional<std::string> clipboard() {
        auto item = cx->read_from_clipboard();
        return item ? item->text() : std::nullopt;
    }
    // An ASSERT inside a helper returns only from the helper, so a failed step records the failure
    // with the step's text and error, and the test body still goes on.
    void step(std::string_view text) {
        auto played = run_step(*w, text);
        ASSERT_TRUE(played) << text << ": " << played.error();
    }

    // Declared first, so it is destroyed last, after cx and w, since members go in reverse order
    // of declaration.
    const test_support::ScratchFolder scratch{"tavlo-headless-window"};
    std::unique_ptr<ui::test::TestAppContext> cx;
    std::optional<HeadlessWindow> w;
    std::vector<std::string> out;
};

TEST_F(Window, FolderComparisonIsWaitedForAndNoPollingTaskRuns) {
    open({scratch.path("L"), scratch.path("R")});
    // The settle after sizing waited for the worker; nothing polls on the simulated clock.
    EXPECT_FALSE(w->view().job_receiver);
    EXPECT_TRUE(w->view().folder_outcome);
    // No timer is left pending on the dispatcher, so a later sleep step would fire nothing that
    // the comparison set up.
    EXPECT_EQ(cx->dispatcher().pending_timers(), 0u);
    // The folder top comes before its file c.txt, which is indented further, and same.txt comes
    // after both.
    EXPECT_EQ(dump_lines(w->view()), (std::vector<std::string>{"変更         top", "変更           c.txt",
                                                               "同じ         same.txt"}));
}

TEST_F(Window, DoubleClickOpensAnEntryAndASingleClickOnlySelectsIt) {
    open({scratch.path("L"), scratch.path("R")});
    // The same point is used for the click and the double click, so both land on the same row.
    auto centre = find_label(*w, "top/c.txt");
    ASSERT_TRUE(centre) << centre.error();
    step(fmt::format("click {} {}", centre->x, centre->y));
    // A single click leaves the view in folder mode and only moves the selection.
    EXPECT_EQ(w->view().mode, app::ViewMode::Folder);
    EXPECT_EQ(w->view().selected_entry, "top/c.txt");
    step(fmt::format("dclick {} {}", centre->x, centre->y));
    EXPECT_EQ(w->view().mode, app::ViewMode::Text);
    // The title pairs the file's name on each side, both c.txt here.
    EXPECT_EQ(w->view().shown_title, "c.txt ↔ c.txt - Tavlo");
}

TEST_F(Window, KeysThatFailToParseSendNothing) {
    open({scratch.path("L"), scratch.path("R")});
    // As a click into the field would: the focus moves, and the next frame gives the field its input.
    w->window.window().focus(w->view().exclude_input.read(w->app()).focus_handle);
    refresh_window(*w);
    // Reads the field anew on each call, so it shows the text after the latest step.
    auto field = [&] { return *w->view().exclude_input.read(w->app()).content; };
    // The unknown key name {NOPE} fails the whole step before any key is sent, so even "ab" never
    // reaches the field.
    EXPECT_FALSE(run_step(*w, "keys ab{NOPE}"));
    EXPECT_EQ(field(), "");
    // Traced: a and b, +c gives C, {BS} deletes it, +ß gives SS, {x 2} sends x twice, giving
    // "abSSxx".
    step("keys ab+c{BS}+ß{x 2}");
    EXPECT_EQ(field(), "abSSxx");
    // Two spaces follow "type": one separates the step from its argument and the other is typed,
    // so the field gains " İ".
    step("type  İ");
    EXPECT_EQ(field(), "abSSxx İ");
}

TEST_F(Window, TypedTextSendsTheFullLowerCaseMappingAsTheKey) {
    // typed_keystrokes needs no window, so this test never calls open. Each character gives one
    // keystroke: key is its full lowercase mapping (İ becomes two code points, i and U+0307),
    // key_char is the character as typed, and there are no modifiers, even for capitals.
    auto keys = typed_keystrokes("AbİΣß");
    ASSERT_EQ(keys.size(), 5u);
    const std::array<std::pair<std::string, std::string>, 5> expected{
        {{"a", "A"}, {"b", "b"}, {"i\u0307", "İ"}, {"σ", "Σ"}, {"ß", "ß"}}};
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, expected[i].first);
        EXPECT_EQ(keys[i].key_char, expected[i].second);
        EXPECT_FALSE(keys[i].modifiers.any());
    }
}

TEST_F(Window, ClipboardSteps) {
    open({});
    step("clipboard  two words ");
    EXPECT_EQ(clipboard(), " two words"); // the step is trimmed, the argument is not
    // A clipboard step without an argument writes empty text.
    step("clipboard");
    EXPECT_EQ(clipboard(), "");
    step("clipboard-file " + scratch.path("clip.txt"));
    EXPECT_EQ(clipboard(), "one\ntwo\rthree\n");
    // A file that cannot be used leaves the clipboard as it was.
    EXPECT_FALSE(run_step(*w, "clipboard-file " + scratch.path("bad.txt")));
    EXPECT_FALSE(run_step(*w, "clipboard-file " + scratch.path("missing.txt")));
    EXPECT_EQ(clipboard(), "one\ntwo\rthree\n");
    // A NUL ends the name the system would see: cut there, it would name a file that reads well.
    step("clipboard two");
    const std::string cut = "clipboard-file " + scratch.path("clip.txt") + std::string(1, '\0') + "junk";
    auto read = run_step(*w, cut);
    ASSERT_FALSE(read);
    // The error names the whole path, NUL and tail included, then strerror(EINVAL) and the errno
    // number in the form " (os error N)".
    EXPECT_EQ(read.error(), scratch.path("clip.txt") + std::string(1, '\0') + "junk: " + strerror(EINVAL) +
                                " (os error 22)");
    EXPECT_EQ(clipboard(), "two");
}

TEST_F(Window, SleepMovesOnlyTheSimulatedClockAndFiresTimersOnTheWay) {
    open({});
    // Each timer records the simulated time at which it fired.
    std::vector<long> fired;
    cx->app()
        .run_after(ui::Duration{100}, [&](ui::App& app) { fired.push_back(app.now().count()); })
        .detach();
    cx->app()
        .run_after(ui::Duration{400}, [&](ui::App& app) { fired.push_back(app.now().count()); })
        .detach();
    const auto start = cx->app().now();
    step("sleep +250");
    EXPECT_EQ(cx->app().now() - start, ui::Duration{250});
    // After 250, only the 100 timer has fired, and it fired at start + 100 exactly, not at the end
    // of the sleep.
    EXPECT_EQ(fired, (std::vector<long>{start.count() + 100}));
    // A sleep of 0 moves nothing and so fires nothing more.
    step("sleep 0");
    EXPECT_EQ(fired.size(), 1u);
    // The largest 64-bit unsigned value: the clock ends at Duration::max instead of wrapping, and
    // the 400 timer fires on the way.
    step("sleep 18446744073709551615");
    EXPECT_EQ(cx->app().now(), ui::Duration::max());
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Window, HoverShowsTheTooltipOnceTheSimulatedDelayHasPassed) {
    open({});
    step("hover-label 入れ替え");
    // Right after the hover there is no tooltip yet; only the simulated sleep below lets the delay
    // pass.
    EXPECT_FALSE(w->window.window().has_tooltip());
    step("sleep 500");
    EXPECT_TRUE(w->window.window().has_tooltip());
}

TEST_F(Window, ThemeSetsTheViewAndTheGlobalTogether) {
    open({});
    step("theme dark");
    EXPECT_TRUE(w->view().dark);
    // The step sets both the view's flag and the app-wide theme, and each is checked in both
    // directions.
    EXPECT_TRUE(theme::dark_theme(w->app()));
    step("theme light");
    EXPECT_FALSE(w->view().dark);
    EXPECT_FALSE(theme::dark_theme(w->app()));
}

TEST_F(Window, DumpWritesTheLinesAndAFailedFolderComparisonItsMessage) {
    open({scratch.path("L"), scratch.path("R")});
    step("dump");
    // The dump step writes exactly the lines dump_lines gives, each as one call of the line
    // callback.
    EXPECT_EQ(out, dump_lines(w->view()));
    EXPECT_EQ(out.size(), 3u);
    w->root.update(w->app(), [](app::TavloApp& view, app::TavloApp::Cx&) {
        // A failed outcome replaces every row with its message alone.
        view.folder_outcome = std::make_shared<const engine::FolderOutcome>(engine::Failed{"読めません"});
    });
    EXPECT_EQ(dump_lines(w->view()), (std::vector<std::string>{"読めません"}));
    w->root.update(w->app(), [](app::TavloApp& view, app::TavloApp::Cx&) {
        view.mode = app::ViewMode::Binary;
        // Both files of the binary view are empty, with an empty byte diff.
        view.binary_file[0] = app::BinaryFile{"a", std::make_shared<const std::string>()};
        view.binary_file[1] = app::BinaryFile{"b", std::make_shared<const std::string>()};
        view.byte_diff = std::make_shared<const engine::ByteDiff>();
    });
    EXPECT_TRUE(dump_lines(w->view()).empty()); // two empty files have no row
}

// A folder comparison that outlasts the wait is an error of the step that waited, never a dump
// without its lines followed by a successful end.
TEST_F(Window, AComparisonThatOutlastsTheWaitFailsTheStep) {
    open({});
    std::optional<app::Sender<engine::FolderOutcome>> sender; // held: the outcome never comes
    w->root.update(w->app(), [&](app::TavloApp& view, app::TavloApp::Cx&) {
        auto [s, r] = app::make_channel<engine::FolderOutcome>();
        sender.emplace(std::move(s));
        view.job_receiver = std::move(r);
        view.mode = app::ViewMode::Folder;
    });
    // With a zero wait, any step that has to wait for the comparison fails at once.
    w->comparison_wait = std::chrono::seconds(0);
    const std::string message = "フォルダの比較が 0 秒たっても終わりません";
    // Steps of three kinds each wait first and fail with the same message before doing their own
    // work; out stays empty, so dump wrote nothing.
    for (const char* text : {"dump", "sleep 10", "theme dark"}) {
        auto played = run_step(*w, text);
        ASSERT_FALSE(played) << text;
        EXPECT_EQ(played.error(), message) << text;
    }
    EXPECT_TRUE(out.empty());
    // Once it has ended, the steps go on.
    sender->send(engine::Entries{});
    step("dump");
}

// The text after the last '/', the whole string when there is none, and empty for a trailing slash
// or an empty input.
TEST(LastPathSegment, TextAfterTheLastSlash) {
    EXPECT_EQ(last_path_segment("a/b/c.txt"), "c.txt");
    EXPECT_EQ(last_path_segment("c.txt"), "c.txt");
    EXPECT_EQ(last_path_segment("a/"), "");
    EXPECT_EQ(last_path_segment(""), "");
}

// labels_containing returns pointers into the given vector in its order, matches labels that hold
// the text anywhere (the second label holds the first within it) and keeps both copies of the
// duplicate.
TEST(Labels, ContainingKeepsRegistryOrderAndDuplicates) {
    const std::vector<std::string> labels{"開く", "ファイルを開く", "閉じる", "開く"};
    auto found = labels_containing(labels, "開く");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], &labels[0]);
    EXPECT_EQ(found[1], &labels[1]);
    EXPECT_EQ(found[2], &labels[3]);
    EXPECT_TRUE(labels_containing(labels, "ひらく").empty());
}

// Inside means 0 <= x < width and 0 <= y < height in the total order of floats: -0.0 lies below 0,
// -NaN below everything, +NaN and infinity at or beyond the width, so all of those fall outside.
TEST(Labels, InsideContentUsesTheTotalOrderOfFloats) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ui::Size size{100, 50};
    struct Case {
        ui::Point point;
        bool inside;
    };
    const std::array<Case, 10> cases{{
        {{0, 0}, true},
        {{99.9f, 49.9f}, true},
        {{100, 10}, false},
        {{10, 50}, false},
        {{-0.0f, 10}, false},
        {{10, -0.0f}, false},
        {{-1, 10}, false},
        {{nan, 10}, false},
        {{10, -nan}, false},
        {{inf, 10}, false},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(inside_content(c.point, size), c.inside) << c.point.x << ", " << c.point.y;
    // +NaN lies above every number: a window of NaN size holds every point that is not negative.
    EXPECT_TRUE(inside_content({10, 10}, {nan, nan}));
    // A NaN x is not below a NaN width, so that point stays outside.
    EXPECT_FALSE(inside_content({nan, 10}, {nan, nan}));
}

} // namespace
} // namespace tavlo::headless
