/*
 * Exercises the application state TavloApp through a fixture whose root view sits beside a blank
 * root, so each test does by hand what a frame or the polling task would do. update runs a closure
 * on the state, recompute does a render's first step and take_folder_outcome stands in for
 * polling. The tests follow the state from its start, headless or windowed and with settings or
 * defaults. They go on through folder comparison jobs on a worker thread, then opening, dropping,
 * pasting, swapping and closing sides in text, binary and folder modes, then view positions,
 * navigation, toggles and language. Free functions are checked on their own: split_patterns,
 * path_display_name, the sample texts and is_binary_file, and two file-level helpers build and
 * remove folder chains too deep for whole paths by working from directory descriptors.
 */
#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "sys/fs.hpp"
#include "tests/support/app/root_view.hpp"
#include "tests/sys/no_dac_override.hpp"
#include "theme/dark_theme.hpp"
#include "ui/test/test_platform.hpp"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tavlo;
using app::TavloApp;
using app::ViewMode;
using catalog::Lang;
namespace fs = std::filesystem;

namespace {

// The root view beside a blank root (open_aside): no frame renders it, so each test takes the steps of a
// render itself.
class Shell : public test_support::RootViewTest {
protected:
    // Runs the state's recompute against the test window inside update; tests call it after
    // changing sides to get comparison results, a started folder job and the title, which no frame
    // produces here.
    void recompute() {
        update([&](TavloApp& self, auto&) { self.recompute(window->window()); });
    }
    // Polls as the polling task does until the folder job's outcome is taken, waiting in real time for
    // the worker between polls. The limit only keeps a broken worker from hanging the test.
    bool take_folder_outcome(std::chrono::seconds limit = std::chrono::seconds(5)) {
        // With the default limit of 5 seconds and a 10 ms pause the loop polls at most 500 times;
        // the 60 second limit used for the deep tree allows 6000. Time spent inside a poll is not
        // counted, so the real wait can run longer than the limit.
        constexpr std::chrono::milliseconds pause{10};
        for (std::chrono::milliseconds waited{0}; waited < limit; waited += pause) {
            bool taken = false;
            // poll_compare_result is true only on the poll that moves the worker's outcome into
            // the state; earlier polls leave it false and the loop sleeps.
            update([&](TavloApp& self, auto&) { taken = app::poll_compare_result(self); });
            if (taken)
                return true;
            std::this_thread::sleep_for(pause);
        }
        return false;
    }

    const catalog::GuiTexts& en = catalog::gui_texts(Lang::en);
};

// The explicit length of 11 keeps every byte after the embedded NUL, where the const char*
// constructor alone would stop; a NUL among the first bytes is what the is_binary_file cases below
// count as binary.
const std::string binary_bytes = std::string("PK\0\x01\x02 data", 11);

} // namespace

// The settings file asks for Dutch and a dark theme, yet a headless start ignores it: Japanese, a
// light theme, default settings, and of three paths only a and b are opened while c is left out.
TEST_F(Shell, HeadlessStartIsJapaneseLightWithDefaultsAndOpensOnlyTheFirstTwoPaths) {
    scratch.file("appdata/Tavlo/settings.json", R"({"locale": "nl", "dark": true})");
    const std::string a = scratch.file("a.txt", "one\n");
    const std::string b = scratch.file("b.txt", "two\n");
    const std::string c = scratch.file("c.txt", "three\n");
    // The second argument true makes this a headless start; the windowed tests pass false.
    open_aside({a, b, c}, true);
    EXPECT_EQ(catalog::current_lang, Lang::ja);
    EXPECT_FALSE(state().dark);
    EXPECT_FALSE(theme::dark_theme(cx.app()));
    EXPECT_EQ(state().settings, app::Settings{});
    ASSERT_TRUE(state().text_doc[0] && state().text_doc[1]);
    EXPECT_EQ(state().text_doc[1]->name, "b.txt");
    // Loading marks the text comparison dirty without computing it, so text_result stays empty
    // until a recompute.
    EXPECT_TRUE(state().text_dirty);
    EXPECT_FALSE(state().text_result);
    // No timer is pending because a headless start schedules no polling task; the windowed start
    // below checks for exactly one.
    EXPECT_EQ(cx.dispatcher().pending_timers(), 0u);
    EXPECT_TRUE(state().focus.is_focused(window->window()));
}

// The start computes on its worker what the first frame would: the comparison, and the line measure,
// which is taken from the two line lists while they are compared. The left side has the most lines, the
// right one the widest line (its characters take two columns each), so a measure of one side is wrong.
TEST_F(Shell, ComputingAheadLeavesTheFirstFrameTheComparisonAndTheMeasureOfBothSides) {
    const std::string a = scratch.file("a.txt", "one\ntwo\nthree\nfour\n");
    const std::string b = scratch.file("b.txt", "one\n日本語の行\n");
    // Loaded directly, not through the fixture, so nothing has rendered or recomputed before
    // compute_ahead.
    TavloApp loaded = TavloApp::load({a, b}, true);
    loaded.compute_ahead();
    EXPECT_FALSE(loaded.text_dirty);
    ASSERT_TRUE(loaded.text_result);
    EXPECT_EQ(loaded.text_result->rows.size(), 4u);
    const views::LineMeasure kept = loaded.view_cache.line_measure(loaded.text_result);
    // Worked numbers: the left side has 4 lines, and the right one's widest line is five
    // characters of two columns each, 10 columns, wider than any left line, so the measure is {10,
    // 4}; measuring either side alone would miss one of the two.
    EXPECT_EQ(kept, (views::LineMeasure{10, 4}));
    // The cached measure must equal one computed afresh from the result, so the cache holds no
    // one-sided value.
    EXPECT_EQ(kept, views::measure_lines(*loaded.text_result));
}

// A start that loads Qt waits for this call, so it must come exactly once whatever the inputs are: at
// once after the text comparison's threads start, or from the folder comparison's worker.
TEST_F(Shell, ComputingAheadTellsOnceThatItsThreadsRun) {
    const std::string a = scratch.file("a.txt", "one\n");
    const std::string b = scratch.file("b.txt", "two\n");
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/x.txt", "1\n");
    scratch.file("r/x.txt", "2\n");
    const std::string bin = scratch.file("bin", std::string("x\0y", 3));
    struct Case {
        const char* name;
        std::vector<std::string> paths;
    };
    // The cases cover no paths, one file, a text pair, a binary file, a folder pair and two folder
    // pairs that cannot be compared, so every kind of start has to call back exactly once.
    const std::vector<Case> cases{
        {"nothing", {}},
        {"one file", {a}},
        {"two text files", {a, b}},
        {"a binary file", {bin, a}},
        {"two folders", {l, r}},
        {"a folder and a file: refused, no worker", {l, a}},
        {"a folder and nothing there", {l, scratch.path("missing")}},
    };
    for (const Case& c : cases) {
        // The counter sits behind a shared pointer that the callback copies, so it lives as long
        // as any copy of the callback, including one held by a worker.
        auto told = std::make_shared<std::atomic<int>>(0);
        std::promise<void> first;
        std::future<void> telling = first.get_future();
        TavloApp loaded = TavloApp::load(c.paths, true);
        loaded.compute_ahead([told, &first] {
            // Only the first call fulfils the promise, since a second set_value would throw; later
            // calls only add to the count checked at the end.
            if (told->fetch_add(1) == 0)
                first.set_value();
        });
        // Thirty seconds only bounds a start that never calls back; the case's name labels a
        // failure.
        ASSERT_EQ(telling.wait_for(std::chrono::seconds(30)), std::future_status::ready) << c.name;
        // Draining the worker's outcome before the count is read means a late second call from the
        // worker is still counted, and the state is not dropped with its job running.
        if (loaded.job_receiver) // the worker's outcome comes after the call
            while (!app::poll_compare_result(loaded))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(told->load(), 1) << c.name;
    }
}

// A windowed start takes language, theme and exclude patterns from the settings file, and the
// exclude field's placeholder follows the stored language.
TEST_F(Shell, WindowedStartTakesLanguageAndThemeFromTheSettingsElseTheWindow) {
    scratch.file("appdata/Tavlo/settings.json", R"({"locale": "nl", "dark": false, "excludes": "*.o"})");
    open_aside({}, false);
    EXPECT_EQ(catalog::current_lang, Lang::nl);
    EXPECT_FALSE(state().dark);
    EXPECT_EQ(*state().exclude_input.read(cx.app()).content, "*.o");
    EXPECT_EQ(*state().exclude_input.read(cx.app()).placeholder,
              catalog::gui_texts(Lang::nl).exclude_placeholder);
    EXPECT_EQ(cx.dispatcher().pending_timers(), 1u); // the polling task
}

TEST_F(Shell, WindowedStartWithoutAStoredThemeFollowsTheWindow) {
    // With no appdata folder there is no stored theme, so the window's appearance decides.
    fs::remove_all(scratch.path("appdata"));
    open_blank();
    // The dark appearance is set on the blank window before the view is made from it.
    window->platform_window().set_dark_appearance(true);
    make_view({}, false);
    EXPECT_TRUE(state().dark);
    EXPECT_TRUE(theme::dark_theme(cx.app()));
    EXPECT_EQ(catalog::current_lang, Lang::en); // LANGUAGE=en
}

TEST_F(Shell, TwoFoldersStartAFolderComparisonThatPollingDelivers) {
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/x.txt", "1\n");
    scratch.file("r/x.txt", "2\n");
    // Two folders switch the start to folder mode with the folder comparison marked dirty; the job
    // itself starts only at the recompute.
    open_aside({l, r}, true);
    EXPECT_EQ(state().mode, ViewMode::Folder);
    EXPECT_TRUE(state().folder_dirty);
    recompute();
    // The title joins the two folder names with an arrow and ends in the app name, and the
    // platform window is given the same string.
    EXPECT_EQ(state().shown_title, "l ↔ r - Tavlo");
    EXPECT_EQ(window->platform_window().title(), "l ↔ r - Tavlo");
    // A pending job is held in job_receiver until polling takes its outcome, which clears it.
    EXPECT_TRUE(state().job_receiver);
    ASSERT_TRUE(take_folder_outcome());
    EXPECT_FALSE(state().job_receiver);
    const auto* entries = std::get_if<engine::Entries>(state().folder_outcome.get());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->entries.size(), 1u);
    // x.txt holds different content on each side, so the one entry is Changed.
    EXPECT_EQ(entries->entries[0].status, engine::FolderStatus::Changed);
}

TEST_F(Shell, FolderComparisonRefusesRootsThatAreNotFolders) {
    const std::string f = scratch.file("f.txt", "x");
    open_aside({}, true);
    // Called directly with a file on the left and a missing path on the right; the failure names
    // f, so the left root is checked first.
    update([&](TavloApp& self, auto&) {
        self.folder_path = {f, scratch.path("missing")};
        app::start_folder_comparison(self);
    });
    ASSERT_TRUE(state().folder_outcome);
    const auto* failed = std::get_if<engine::Failed>(state().folder_outcome.get());
    ASSERT_TRUE(failed);
    // The refusal is stored as a Failed outcome at once and no worker is started.
    EXPECT_EQ(failed->message, catalog::gui_texts(catalog::current_lang).left_not_folder(f));
    EXPECT_FALSE(state().job_receiver);
    // With the right root unset there is nothing to compare: no outcome, not even a failure, and
    // no job.
    update([&](TavloApp& self, auto&) {
        self.folder_path[1].reset();
        app::start_folder_comparison(self);
    });
    EXPECT_FALSE(state().folder_outcome);
    EXPECT_FALSE(state().job_receiver);
}

// When the system refuses the worker thread (a process limit), the comparison runs on the calling
// thread instead of ending the program: its outcome is there as soon as the start returns.
TEST_F(Shell, ARefusedWorkerThreadLeavesTheComparisonToTheCallingThread) {
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/x.txt", "1\n");
    scratch.file("r/x.txt", "2\n");
    open_aside({}, true);
    update([&](TavloApp& self, auto&) {
        self.folder_path = {l, r};
        // The third argument replaces the thread spawner; returning false plays a refused thread,
        // so the start has to run the comparison itself.
        app::start_folder_comparison(self, {}, [](std::size_t, sys::ThreadBody&) { return false; });
    });
    bool taken = false;
    // One poll takes the outcome with no waiting, which shows the work was done before the start
    // returned.
    update([&](TavloApp& self, auto&) { taken = app::poll_compare_result(self); });
    ASSERT_TRUE(taken);
    const auto* entries = std::get_if<engine::Entries>(state().folder_outcome.get());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->entries.size(), 1u);
    EXPECT_EQ(entries->entries[0].status, engine::FolderStatus::Changed);
}

// A root that is a folder but cannot be listed is refused as unreadable, not compared as empty.
TEST_F(Shell, FolderComparisonRefusesRootsThatCannotBeListed) {
    // The guard drops the capability that lets root read any folder; without that the locked
    // folders below would still be readable and the cases would prove nothing.
    test_support::NoDacOverride guard;
    if (!guard.ok())
        GTEST_SKIP() << "running as root and the DAC override capability cannot be dropped";
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/x.txt", "1\n");
    scratch.file("r/x.txt", "1\n");
    const auto& texts = catalog::gui_texts(catalog::current_lang);
    // The expected messages use the same error text the app builds for EACCES, so they follow the
    // platform's wording.
    const std::string denied = sys::fs_error(EACCES).message;
    struct Case {
        const char* name;
        std::string locked;
        mode_t mode;
        std::string message;
    };
    // Mode 0 takes all access from the left root; 0444 on the right keeps read but drops search,
    // so names can be listed but not looked up. Both must be refused, not compared as empty.
    const Case cases[] = {
        {"left, no permission", l, 0, texts.could_not_read_entry(l, denied)},
        {"right, read without search", r, 0444, texts.could_not_read_entry(r, denied)},
    };
    open_aside({}, true);
    for (const Case& c : cases) {
        // The lock is applied right before the start, which checks the roots at once.
        ASSERT_EQ(::chmod(c.locked.c_str(), c.mode), 0);
        update([&](TavloApp& self, auto&) {
            self.folder_path = {l, r};
            app::start_folder_comparison(self);
        });
        ::chmod(c.locked.c_str(), 0700);
        ASSERT_TRUE(state().folder_outcome) << c.name;
        const auto* failed = std::get_if<engine::Failed>(state().folder_outcome.get());
        ASSERT_TRUE(failed) << c.name;
        EXPECT_EQ(failed->message, c.message) << c.name;
        EXPECT_FALSE(state().job_receiver) << c.name;
    }
}

// The recompute starts a job comparing l with the empty r; before its outcome is taken, a second
// start replaces it.
TEST_F(Shell, ARestartedComparisonNeverShowsTheEarlierOutcome) {
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/a.txt", "1\n");
    open_aside({l, r}, true);
    recompute();
    update([&](TavloApp& self, auto&) {
        self.folder_path[1] = l; // compare l with itself: no differences
        app::start_folder_comparison(self);
    });
    // The first job would have found a.txt on one side only; only the restarted job's outcome may
    // be taken, and it reports the one entry as Same.
    ASSERT_TRUE(take_folder_outcome());
    const auto& entries = std::get<engine::Entries>(*state().folder_outcome).entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].status, engine::FolderStatus::Same);
}

namespace {

// Makes root/d/d/.../d (`levels` folders) with `name` holding `content` at the bottom. The paths pass
// PATH_MAX, so each folder is made relative to its parent's descriptor.
void deep_chain(const std::string& root, int levels, const std::string& name, const std::string& content) {
    // Every call below goes through a descriptor: each mkdirat and openat names a single "d"
    // relative to the folder above, so no call passes a long path.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < levels; ++i) {
        ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
        const int child = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(child, 0);
        fd = child;
    }
    const int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ::close(fd);
    ASSERT_GE(file, 0);
    // A short write fails the test rather than leave a file whose size the expected left_size and
    // right_size would not match.
    ASSERT_EQ(::write(file, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(file);
}

// Removes a chain made by deep_chain one level at a time, keeping every path short.
void remove_chain(const std::string& root) {
    // Each pass moves root/d/d out to root/spare, removes root/d, now one empty level, and renames
    // spare back to root/d, so the chain shrinks by one level per pass. With three levels,
    // root/d/d/d becomes root/spare/d, root/d goes, and root/d/d remains.
    const std::string top = root + "/d", next = root + "/d/d", spare = root + "/spare";
    // The rename fails once root/d has no child d, which ends the loop with one level and the file
    // left for remove_all.
    while (::rename(next.c_str(), spare.c_str()) == 0) {
        fs::remove_all(top);
        ::rename(spare.c_str(), top.c_str());
    }
    fs::remove_all(root);
}

} // namespace

// The walk's depth costs heap, not the worker's stack, and paths longer than PATH_MAX still resolve.
TEST_F(Shell, AFolderJobWalksATreeThreeThousandLevelsDeep) {
    // Each level adds "d/" to the path, so the bottom file's relative path is 6000 bytes plus its
    // name, well past Linux's PATH_MAX.
    constexpr int levels = 3000;
    const std::string l = scratch.folder("deep-l");
    const std::string r = scratch.folder("deep-r");
    deep_chain(l, levels, "bottom.txt", "left\n");
    deep_chain(r, levels, "bottom.txt", "right\n");
    open_aside({}, true);
    update([&](TavloApp& self, auto&) {
        self.folder_path = {l, r};
        app::start_folder_comparison(self);
    });
    // Sixty seconds instead of five, for a walk of 3000 levels on each side.
    ASSERT_TRUE(take_folder_outcome(std::chrono::seconds(60)));
    const auto* entries = std::get_if<engine::Entries>(state().folder_outcome.get());
    ASSERT_TRUE(entries);
    // 3000 folder entries plus the file at the bottom.
    ASSERT_EQ(entries->entries.size(), static_cast<std::size_t>(levels) + 1);
    // Entries come in walk order: entry i is the folder at depth i, and each folder is Changed
    // because the file under it differs.
    for (int i = 0; i < levels; ++i) {
        const auto& entry = entries->entries[static_cast<std::size_t>(i)];
        ASSERT_TRUE(entry.is_folder) << i;
        ASSERT_EQ(entry.depth, static_cast<std::uint32_t>(i));
        ASSERT_EQ(entry.status, engine::FolderStatus::Changed) << i;
    }
    const auto& bottom = entries->entries.back();
    std::string path;
    for (int i = 0; i < levels; ++i)
        path += "d/";
    EXPECT_EQ(bottom.path, path + "bottom.txt");
    EXPECT_EQ(bottom.status, engine::FolderStatus::Changed);
    // "left\n" is 5 bytes and "right\n" 6.
    EXPECT_EQ(bottom.left_size, 5u);
    EXPECT_EQ(bottom.right_size, 6u);
    // Cleanup goes level by level, for the reason given at remove_chain.
    remove_chain(l);
    remove_chain(r);
}

// Pieces split at the ASCII comma and at 、 are trimmed and empty ones dropped: " *.log ,,
// target、node_modules " gives three patterns, the empty piece between the two commas gone.
TEST(SplitPatterns, SplitsAtBothCommasAndTrims) {
    EXPECT_EQ(app::split_patterns(" *.log ,, target、node_modules "),
              (std::vector<std::string>{"*.log", "target", "node_modules"}));
    // U+3000 and U+00A0 are trimmed at the ends while the inner space stays, and the empty piece
    // after the final comma is dropped.
    EXPECT_EQ(app::split_patterns("\u3000a b\u00a0,"), (std::vector<std::string>{"a b"}));
    // An empty input and one of only separators and blanks both give no patterns.
    EXPECT_TRUE(app::split_patterns("").empty());
    EXPECT_TRUE(app::split_patterns(" , 、 ,").empty());
}

TEST(SplitPatterns, TrimsOnlyWhiteSpaceCharacters) {
    // U+2028 and U+0085 are White_Space; a stray byte 85 or a cut-off sequence is not and stays in the
    // pattern.
    EXPECT_EQ(app::split_patterns("\u2028x\u0085,a\x85,\xe2\x80 b"),
              (std::vector<std::string>{"x", "a\x85", "\xe2\x80 b"}));
    // U+200B (zero width space) and U+FEFF are not White_Space.
    EXPECT_EQ(app::split_patterns("\u200bq\ufeff"), (std::vector<std::string>{"\u200bq\ufeff"}));
}

// The shown name is the last component once trailing separators and "." components are stripped;
// when that component is "..", or nothing but a root or "." is left, the path is shown unchanged,
// and bytes that are not UTF-8 show as U+FFFD.
TEST(PathDisplayName, LastComponentElseTheWholePath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/x/a.txt", "a.txt"},
        {"a.txt", "a.txt"},
        {"left/", "left"},
        {"/tmp/right//", "right"},
        {"a/.", "a"},
        {"a/./", "a"},
        {"a/././/", "a"},
        {"a/./b", "b"},
        {"/", "/"},
        {"//", "//"},
        {".", "."},
        {"./", "./"},
        {"/.", "/."},
        {"/tmp/..", "/tmp/.."},
        {"/tmp/../", "/tmp/../"},
        {"x/../.", "x/../."},
        {"", ""},
        {"/tmp/b\xff.txt", "b\xEF\xBF\xBD.txt"},
        {"/tmp/\xff/", "\xEF\xBF\xBD"},
    };
    // Each failure prints the path it came from.
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(app::path_display_name(path), shown) << path;
}

TEST(Samples, HaveTheirLengthsAndDifferInEveryLanguage) {
    // Rows are indexed by the language's enum value and hold the left and right lengths in bytes.
    const std::size_t lengths[6][2] = {{322, 390}, {268, 305}, {283, 319},
                                       {302, 351}, {261, 305}, {264, 322}};
    for (Lang lang : catalog::all_langs) {
        const auto i = static_cast<std::size_t>(lang);
        EXPECT_EQ(app::sample_text(lang, engine::Side::Left).size(), lengths[i][0]);
        EXPECT_EQ(app::sample_text(lang, engine::Side::Right).size(), lengths[i][1]);
        auto l = engine::DecodedText::from_utf8("l", std::string(app::sample_text(lang, engine::Side::Left)));
        auto r =
            engine::DecodedText::from_utf8("r", std::string(app::sample_text(lang, engine::Side::Right)));
        // Compared as they are, the samples must yield at least one hunk.
        EXPECT_FALSE(engine::compare_lines(l.lines, r.lines, false, false).hunks.empty());
        // One line differs only in its blanks.
        const auto ws = engine::compare_lines(l.lines, r.lines, true, false);
        const auto plain = engine::compare_lines(l.lines, r.lines, false, false);
        // The third argument true ignores blanks, so that line drops out and the total of changed,
        // added and removed lines falls.
        EXPECT_LT(ws.changed + ws.added + ws.removed, plain.changed + plain.added + plain.removed);
    }
}

// --- opening, loading and clearing sides ---

TEST_F(Shell, AFolderSwitchesToFolderModeAndKeepsTheTextSides) {
    const std::string a = scratch.file("a.txt", "a\n");
    const std::string d = scratch.folder("d");
    open_aside({a}, true);
    // A folder opened on a side in text mode switches the mode and fills folder_path, while the
    // text side already open stays as it was.
    update([&](TavloApp& self, auto&) { self.open_side(engine::Side::Left, d); });
    EXPECT_EQ(state().mode, ViewMode::Folder);
    EXPECT_EQ(state().folder_path[0], d);
    ASSERT_TRUE(state().text_doc[0]);
    EXPECT_EQ(state().text_path[0], a);
}

TEST_F(Shell, ABinaryFileInTextModeReopensTheOtherSideAsBinaryOnlyWhenItCameFromAPath) {
    const std::string t = scratch.file("t.txt", "text\n");
    const std::string b = scratch.file("b.bin", binary_bytes);
    // Finding the right file binary switches to binary mode with a notice, and the left file,
    // opened as text from a path, is read again as bytes.
    open_aside({t, b}, true);
    EXPECT_EQ(state().mode, ViewMode::Binary);
    EXPECT_EQ(state().notice, std::string(catalog::gui_texts(catalog::current_lang).opened_as_binary));
    ASSERT_TRUE(state().binary_file[0] && state().binary_file[1]);
    EXPECT_EQ(state().binary_file[0]->name, "t.txt");
    EXPECT_EQ(*state().binary_file[0]->bytes, "text\n");
    EXPECT_EQ(*state().binary_file[1]->bytes, binary_bytes);

    // A sample on the left has no path: only the right side gets bytes.
    open_aside({}, true);
    update([&](TavloApp& self, auto& vcx) {
        self.load_sample(vcx);
        self.open_side(engine::Side::Right, b);
    });
    EXPECT_EQ(state().mode, ViewMode::Binary);
    EXPECT_FALSE(state().binary_file[0]);
    EXPECT_TRUE(state().binary_file[1]);
}

// The start reads a regular file on the right while it opens the left side, and still opens them in
// order: a binary file on the left makes the right one open as bytes.
TEST_F(Shell, TheStartOpensARightFileReadAheadAfterTheLeftSide) {
    const std::string b = scratch.file("b.bin", binary_bytes);
    const std::string t = scratch.file("t.txt", "text\n");
    // The left file is binary, so the mode is already binary when the right side opens; the text
    // file there opens as bytes and no text document is made.
    open_aside({b, t}, true);
    EXPECT_EQ(state().mode, ViewMode::Binary);
    ASSERT_TRUE(state().binary_file[0] && state().binary_file[1]);
    EXPECT_EQ(*state().binary_file[0]->bytes, binary_bytes);
    EXPECT_EQ(state().binary_file[1]->name, "t.txt");
    EXPECT_EQ(*state().binary_file[1]->bytes, "text\n");
    EXPECT_FALSE(state().text_doc[1]);
}

// The start reads and decodes the right file while it opens the left one. Whatever the pair, it must
// end as opening the two sides one after the other ends.
TEST_F(Shell, TheStartEndsAsOpeningTheSidesOneAfterTheOther) {
    const std::string text = scratch.file("t.txt", "text\n");
    const std::string bin = scratch.file("b.bin", binary_bytes);
    const std::string bom = scratch.file("bom.txt", "\xEF\xBB\xBFmark\n");
    const std::string utf16 = scratch.file("u16.txt", std::string("\xFF\xFEh\0i\0\n\0", 8));
    const std::string sjis = scratch.file("sjis.txt", "\x82\xA0\n");
    const std::string dir = scratch.folder("d");
    const std::string unreadable = "/proc/self/mem"; // regular, and reading it fails
    const std::string missing = scratch.path("missing");
    // The pairs set a text file against binary, itself, a BOM file, a UTF-16 file and the sjis
    // file, put binary on either side, fail a read on either side, and add a folder on the left
    // and a missing right file.
    const std::pair<std::string, std::string> pairs[] = {
        {text, bin},        {text, text},      {text, bom}, {text, utf16},      {text, sjis},
        {bin, utf16},       {utf16, bin},      {bin, bin},  {text, unreadable}, {bin, unreadable},
        {unreadable, text}, {unreadable, bin}, {dir, text}, {dir, bin},         {text, missing}};
    for (const auto& [left, right] : pairs) {
        SCOPED_TRACE(left + " | " + right);
        open_aside({left, right}, true);
        // The start's outcome is copied field by field into a fresh state before the next
        // open_aside replaces it; only the fields compared below are taken.
        const TavloApp started = [&] {
            TavloApp copy;
            update([&](TavloApp& self, auto&) {
                copy.mode = self.mode;
                copy.notice = self.notice;
                for (int i = 0; i < 2; ++i) {
                    copy.text_doc[i] = self.text_doc[i];
                    copy.text_path[i] = self.text_path[i];
                    copy.text_message[i] = self.text_message[i];
                    copy.binary_file[i] = self.binary_file[i];
                    copy.binary_message[i] = self.binary_message[i];
                    copy.folder_path[i] = self.folder_path[i];
                }
            });
            return copy;
        }();
        // A blank start, then the same two paths opened one side at a time, gives the reference
        // state.
        open_aside({}, true);
        update([&](TavloApp& self, auto&) {
            self.open_side(engine::Side::Left, left);
            self.open_side(engine::Side::Right, right);
        });
        const TavloApp& one_by_one = state();
        EXPECT_EQ(started.mode, one_by_one.mode);
        EXPECT_EQ(started.notice, one_by_one.notice);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(started.text_doc[i].has_value(), one_by_one.text_doc[i].has_value());
            if (started.text_doc[i]) {
                EXPECT_EQ(started.text_doc[i]->name, one_by_one.text_doc[i]->name);
                EXPECT_TRUE(started.text_doc[i]->lines == one_by_one.text_doc[i]->lines);
                // Encoding, final newline and line ending are compared too, so a read-ahead that
                // decoded differently would show here.
                EXPECT_EQ(started.text_doc[i]->encoding, one_by_one.text_doc[i]->encoding);
                EXPECT_EQ(started.text_doc[i]->final_newline, one_by_one.text_doc[i]->final_newline);
                EXPECT_EQ(started.text_doc[i]->line_ending, one_by_one.text_doc[i]->line_ending);
            }
            EXPECT_EQ(started.text_path[i], one_by_one.text_path[i]);
            EXPECT_EQ(started.text_message[i], one_by_one.text_message[i]);
            ASSERT_EQ(bool(started.binary_file[i]), bool(one_by_one.binary_file[i]));
            if (started.binary_file[i]) {
                EXPECT_EQ(started.binary_file[i]->name, one_by_one.binary_file[i]->name);
                EXPECT_EQ(*started.binary_file[i]->bytes, *one_by_one.binary_file[i]->bytes);
            }
            EXPECT_EQ(started.binary_message[i], one_by_one.binary_message[i]);
            EXPECT_EQ(started.folder_path[i], one_by_one.folder_path[i]);
        }
        if (right == unreadable) { // the case really is a failed read on the right
            const auto& messages =
                one_by_one.mode == ViewMode::Binary ? one_by_one.binary_message : one_by_one.text_message;
            EXPECT_FALSE(messages[1].empty());
        }
    }
}

// Already in binary mode, a text file opens straight as bytes: no text document, no notice, and
// the byte comparison marked dirty.
TEST_F(Shell, InBinaryModeATextFileOpensAsBytesWithoutNotice) {
    const std::string t = scratch.file("t.txt", "text\n");
    open_aside({}, true);
    update([&](TavloApp& self, auto&) {
        self.mode = ViewMode::Binary;
        self.open_side(engine::Side::Left, t);
    });
    ASSERT_TRUE(state().binary_file[0]);
    EXPECT_EQ(*state().binary_file[0]->bytes, "text\n");
    EXPECT_FALSE(state().text_doc[0]);
    EXPECT_FALSE(state().notice);
    EXPECT_TRUE(state().binary_dirty);
}

TEST_F(Shell, AFifoWithoutWriterOpensAsEmptyAndAPipeWithOneReadsInFull) {
    const std::string fifo = scratch.path("fifo");
    // Opening a FIFO for reading blocks until a writer appears; the start must not wait on it and
    // takes it as empty.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // As a shell's process substitution hands it over: a pipe whose writer is still at work.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The writer runs on its own thread so the start can read while it writes; closing its end
    // gives the reader end of file.
    std::thread writer([fd = fds[1]] {
        const std::string_view text = "from a pipe\n";
        EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
    });
    // The read end is reached by its /proc/self/fd path, so the start opens it as a file path like
    // any other.
    open_aside({fifo, "/proc/self/fd/" + std::to_string(fds[0])}, false);
    // Joined only after the start has read the pipe to its end.
    writer.join();
    ::close(fds[0]);
    ASSERT_TRUE(state().text_doc[0] && state().text_doc[1]);
    EXPECT_EQ(state().text_doc[0]->name, "fifo");
    // The empty FIFO has no lines; the pipe gives one line without its newline.
    EXPECT_TRUE(state().text_doc[0]->lines.empty());
    ASSERT_EQ(state().text_doc[1]->lines.size(), 1u);
    EXPECT_EQ(state().text_doc[1]->lines[0], "from a pipe");
    // Dropping two FIFOs asks each whether it is binary first; that must not wait either.
    update([&](TavloApp& self, auto& vcx) { self.drop_on_side(engine::Side::Left, {fifo, fifo}, vcx); });
    EXPECT_EQ(state().mode, ViewMode::Text);
}

TEST_F(Shell, ANameThatIsNotUtf8OpensByItsBytesAndShowsWithReplacements) {
    // The file is opened by its raw bytes, its name shown with a replacement character, and its
    // path kept byte for byte.
    const std::string odd = scratch.file("caf\xe9.txt", "latin-1 name\n");
    const std::string odd_folder = scratch.folder("d\xff");
    open_aside({odd, odd}, false);
    ASSERT_TRUE(state().text_doc[0]) << state().text_message[0];
    // \xEF\xBF\xBD is U+FFFD in UTF-8, in place of the byte that does not decode.
    EXPECT_EQ(state().text_doc[0]->name, "caf\xEF\xBF\xBD.txt");
    EXPECT_EQ(state().text_path[0], odd);
    recompute();
    EXPECT_EQ(state().shown_title, "caf\xEF\xBF\xBD.txt ↔ caf\xEF\xBF\xBD.txt - Tavlo");
    update([&](TavloApp& self, auto& vcx) {
        // Two folders dropped on one side open as the pair, first left and second right; "/" and
        // "/." at the end still leave the last component for the title.
        self.drop_on_side(engine::Side::Right, {odd_folder + "/", odd_folder + "/."}, vcx);
    });
    EXPECT_EQ(state().mode, ViewMode::Folder);
    EXPECT_EQ(state().folder_path[0], odd_folder + "/");
    recompute();
    EXPECT_EQ(state().shown_title, "d\xEF\xBF\xBD ↔ d\xEF\xBF\xBD - Tavlo");
}

TEST_F(Shell, FoldersNamedWithATrailingSeparatorOrDotShowTheirLastComponent) {
    const std::string left = scratch.folder("left");
    const std::string right = scratch.folder("right");
    open_aside({left + "/", right + "/."}, false);
    EXPECT_EQ(state().mode, ViewMode::Folder);
    recompute();
    EXPECT_EQ(state().shown_title, "left ↔ right - Tavlo");
}

// Reading a missing file leaves a message on that side and keeps the document already open there.
TEST_F(Shell, AReadFailureLeavesAMessageAndKeepsTheSide) {
    const std::string a = scratch.file("a.txt", "a\n");
    open_aside({a}, true);
    const std::string missing = scratch.path("missing.txt");
    update([&](TavloApp& self, auto&) { self.open_side(engine::Side::Left, missing); });
    // The message names the file by its name, not its full path.
    EXPECT_EQ(state().text_message[0],
              catalog::gui_texts(catalog::current_lang)
                  .could_not_read_file("missing.txt", "No such file or directory (os error 2)"));
    EXPECT_EQ(state().text_doc[0]->name, "a.txt");
    update([&](TavloApp& self, auto&) {
        self.mode = ViewMode::Binary;
        self.open_side(engine::Side::Right, missing);
    });
    // In binary mode the failure goes to binary_message and leaves that side's text message empty.
    EXPECT_FALSE(state().binary_message[1].empty());
    EXPECT_TRUE(state().text_message[1].empty());
}

TEST_F(Shell, DropsOpenPairsAndSingleFilesBySide) {
    const std::string t = scratch.file("t.txt", "text\n");
    const std::string b = scratch.file("b.bin", binary_bytes);
    const std::string u = scratch.file("u.txt", "more\n");
    open_aside({}, true);
    // Two files dropped on one side open as the left and right pair, whichever side they land on.
    update([&](TavloApp& self, auto& vcx) { self.drop_on_side(engine::Side::Right, {t, b}, vcx); });
    EXPECT_EQ(state().mode, ViewMode::Binary);
    EXPECT_FALSE(state().notice); // already binary when the files were opened
    EXPECT_EQ(state().binary_file[0]->name, "t.txt");

    open_aside({}, true);
    // Of three dropped paths only the first two are opened, so b.bin never makes the mode binary.
    update([&](TavloApp& self, auto& vcx) { self.drop_on_side(engine::Side::Right, {t, u, b}, vcx); });
    EXPECT_EQ(state().mode, ViewMode::Text);
    EXPECT_EQ(state().text_doc[0]->name, "t.txt");
    EXPECT_EQ(state().text_doc[1]->name, "u.txt");

    open_aside({}, true);
    // 590 is exactly half of 1180 and still lands on the left; 590.5 lands on the right.
    update([&](TavloApp& self, auto& vcx) { self.drop_on_window({t}, 590, 1180, vcx); });
    EXPECT_TRUE(state().text_doc[0]);
    EXPECT_FALSE(state().text_doc[1]);
    update([&](TavloApp& self, auto& vcx) { self.drop_on_window({u}, 590.5f, 1180, vcx); });
    EXPECT_EQ(state().text_doc[1]->name, "u.txt");

    open_aside({}, true);
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    // A pair of folders dropped on the left opens as the folder pair, the second on the right.
    update([&](TavloApp& self, auto& vcx) { self.drop_on_side(engine::Side::Left, {l, r}, vcx); });
    EXPECT_EQ(state().mode, ViewMode::Folder);
    EXPECT_EQ(state().folder_path[1], r);
}

TEST_F(Shell, ADroppedFileIsAskedWhetherItIsBinaryByItsFirstBytesOnly) {
    // Only the first 8000 bytes are read: a NUL at index 7999 is inside them and counts, one at
    // index 8000 is past them and does not.
    const std::string a(8000, 'a');
    const struct {
        const char* what;
        std::string bytes;
        bool binary;
    } cases[] = {
        {"a NUL among the first bytes", a.substr(1) + std::string(1, '\0'), true},
        {"a NUL past them", a + std::string(1, '\0'), false},
        {"a byte-order mark before NULs", std::string("\xFF\xFE\0\0", 4), false},
        {"no bytes", "", false},
    };
    // A UTF-16 byte-order mark before NULs keeps the file text, and an empty file is not binary.
    for (const auto& c : cases)
        EXPECT_EQ(app::is_binary_file(scratch.file("f.bin", c.bytes)), c.binary) << c.what;
    // Far larger than memory: read whole, it could not be asked at all.
    const std::string huge = scratch.file("huge.bin", std::string(1, '\0'));
    // resize_file grows it to 2^40 bytes, one TiB, with the NUL still first.
    fs::resize_file(huge, std::uintmax_t(1) << 40);
    EXPECT_TRUE(app::is_binary_file(huge));
    // A folder is not reported as binary.
    EXPECT_FALSE(app::is_binary_file(scratch.folder("d")));
}

TEST_F(Shell, PasteTakesClipboardTextOrLeavesAMessage) {
    open_aside({}, true);
    // Empty clipboard text still opens a side: the clipboard's name, no lines, and a final newline
    // set.
    cx.write_to_clipboard(ui::ClipboardItem::from_text(""));
    update([&](TavloApp& self, auto& vcx) { self.paste_side(engine::Side::Right, vcx); });
    ASSERT_TRUE(state().text_doc[1]);
    EXPECT_EQ(state().text_doc[1]->name, catalog::gui_texts(catalog::current_lang).clipboard_name);
    EXPECT_EQ(state().text_doc[1]->lines.size(), 0u);
    EXPECT_TRUE(state().text_doc[1]->final_newline);
    // A clipboard item with no text leaves the read-failed message and no document.
    cx.write_to_clipboard(ui::ClipboardItem{});
    update([&](TavloApp& self, auto& vcx) { self.paste_side(engine::Side::Left, vcx); });
    EXPECT_EQ(state().text_message[0], catalog::gui_texts(catalog::current_lang).clipboard_read_failed);
    EXPECT_FALSE(state().text_doc[0]);
}

TEST_F(Shell, CloseAndSwapActOnTheCurrentModeOnly) {
    const std::string a = scratch.file("a.txt", "a\n");
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    open_aside({}, true);
    // Sample on the left, a message on the right, a file replacing the left, then a swap: paths,
    // messages and documents change sides together.
    update([&](TavloApp& self, auto& vcx) {
        self.load_sample(vcx);
        self.text_message[1] = "note";
        self.open_side(engine::Side::Left, a);
        self.swap_sides(vcx);
    });
    EXPECT_EQ(state().text_path[1], a);
    // The file now sits on the right, and the left, holding the sample, has no path.
    EXPECT_FALSE(state().text_path[0]);
    EXPECT_EQ(state().text_message[0], "note");
    EXPECT_EQ(state().text_doc[1]->name, "a.txt");
    // With both folders open the mode is folder, so closing the left clears only folder_path[0];
    // folder_dirty is reset first so the check shows the close set it again.
    update([&](TavloApp& self, auto& vcx) {
        self.open_side(engine::Side::Left, l);
        self.open_side(engine::Side::Right, r);
        self.folder_dirty = false;
        self.close_side_clicked(engine::Side::Left, vcx);
    });
    EXPECT_FALSE(state().folder_path[0]);
    EXPECT_EQ(state().folder_path[1], r);
    EXPECT_TRUE(state().folder_dirty);
    // A close in folder mode leaves the text documents untouched.
    EXPECT_TRUE(state().text_doc[0] && state().text_doc[1]);
}

TEST_F(Shell, HeadlessOpenButtonLeavesAMessageAndWindowedAsksTheDialog) {
    open_aside({}, true);
    // A headless open button asks no dialog: the message lands on the text side even in binary
    // mode, and it is in Japanese because a headless start uses Japanese.
    update([&](TavloApp& self, auto& vcx) {
        self.mode = ViewMode::Binary;
        self.pick_side_path(engine::Side::Right, vcx);
    });
    EXPECT_EQ(state().text_message[1], "ヘッドレスでは、ファイルやフォルダを選ぶ画面は使えません");
    EXPECT_TRUE(cx.platform().pending_prompts().empty());

    open_aside({}, false);
    const std::string d = scratch.folder("d");
    update([&](TavloApp& self, auto& vcx) {
        self.mode = ViewMode::Folder;
        self.pick_side_path(engine::Side::Right, vcx);
    });
    // Windowed, folder mode makes the dialog ask for folders only, titled for the right folder.
    ASSERT_EQ(cx.platform().pending_prompts().size(), 1u);
    const ui::PathPromptOptions& options = cx.platform().pending_prompts()[0].first;
    EXPECT_TRUE(options.directories);
    EXPECT_FALSE(options.files);
    EXPECT_EQ(options.title, catalog::gui_texts(catalog::current_lang).open_right_folder);
    update([&](TavloApp& self, auto&) { self.mode = ViewMode::Text; }); // decided when the dialog opened
    // Of the two chosen paths only the first is used; it goes to folder_path because the dialog's
    // kind was fixed when it opened, and the mode stays text.
    cx.platform().answer_prompt(std::vector<fs::path>{d, scratch.path()});
    EXPECT_EQ(state().folder_path[1], d);
    EXPECT_EQ(state().mode, ViewMode::Text);
    EXPECT_TRUE(state().folder_dirty);
}

// --- recomputation, view positions, title ---

TEST_F(Shell, TextRecomputationResetsTheViewAndSelectsTheFirstBlock) {
    // The third line differs, index 2, so the first hunk is selected and the view asked to scroll
    // to row 2.
    const std::string a = scratch.file("a.txt", "1\n2\n3\n4\n");
    const std::string b = scratch.file("b.txt", "1\n2\nx\n4\n");
    open_aside({a, b}, true);
    recompute();
    ASSERT_TRUE(state().text_result);
    EXPECT_EQ(state().current_hunk, 0u);
    EXPECT_EQ(state().scroll_to_row, 2u);
    EXPECT_EQ(state().shown_title, "a.txt ↔ b.txt - Tavlo");
    auto old_metrics = state().text_view.text_metrics;
    auto old_hits = state().text_view.text_hits;
    // Every piece of view state is moved away from its default, and the right side is replaced
    // with text equal to the left.
    update([&](TavloApp& self, auto&) {
        self.text_view.text_metrics->visible_rows = 7;
        self.text_view.text_hits->push_back({});
        self.text_view.text_first_row = 3;
        self.text_view.text_anchor_row = 2;
        self.text_view.expanded_blocks.insert(0);
        self.text_view.text_scroll_x = 40;
        self.text_view.text_wheel_carry = 0.5f;
        self.text_view.scrollbar_drag = views::ScrollbarDrag::Horizontal;
        self.set_text_side(engine::Side::Right, engine::DecodedText::from_utf8("same", "1\n2\n3\n4\n"));
    });
    recompute();
    EXPECT_TRUE(state().text_view.expanded_blocks.empty());
    EXPECT_EQ(state().text_view.text_scroll_x, 0);
    EXPECT_EQ(state().text_view.scrollbar_drag, views::ScrollbarDrag::None);
    EXPECT_NE(state().text_view.text_metrics, old_metrics);
    // Fresh cells, not the old ones cleared: a paint that still holds those may write into them.
    EXPECT_NE(state().text_view.text_hits, old_hits);
    EXPECT_EQ(state().text_view.text_metrics->visible_rows, 0u);
    EXPECT_TRUE(state().text_view.text_hits->empty());
    EXPECT_EQ(state().text_view.text_first_row, 0u);
    EXPECT_EQ(state().text_view.text_anchor_row, 0u);
    EXPECT_EQ(state().text_view.text_wheel_carry, 0);
    // Equal texts give no hunk, so nothing is selected or scrolled to.
    EXPECT_FALSE(state().current_hunk); // equal texts
    EXPECT_FALSE(state().scroll_to_row);
    // Only one side in the current mode: the plain title, whatever the other modes hold.
    update([&](TavloApp& self, auto&) { self.close_side(engine::Side::Left); });
    recompute();
    EXPECT_EQ(state().shown_title, "Tavlo");
    // With one side closed no text result is kept.
    EXPECT_FALSE(state().text_result);
}

// A recompute that yields the same title does not set it again, so a title changed outside stays.
TEST_F(Shell, TheTitleIsSetOnlyWhenItChanges) {
    const std::string a = scratch.file("a.txt", "1\n");
    open_aside({a, a}, true);
    recompute();
    window->platform_window().set_title("changed elsewhere");
    recompute();
    EXPECT_EQ(window->platform_window().title(), "changed elsewhere");
}

TEST_F(Shell, TextViewPositionTakesRequestsAndClamps) {
    open_aside({}, true);
    // Worked numbers: with 1000 items and 30 visible, a request for 500 puts the first row at 490,
    // ten rows above; 995 would pass the end and clamps to 1000 − 30 = 970; with no visible rows
    // 500 stays; with no request a first row of 999 clamps to 970; 0 items, or 10 items in 30
    // rows, give 0.
    struct Case {
        std::size_t items;
        std::uint64_t visible;
        std::optional<std::size_t> request;
        std::uint64_t first_before;
        std::uint64_t first_after;
    } cases[] = {
        {1000, 30, 0, 0, 0},
        {1000, 30, 500, 0, 490},
        {1000, 30, 995, 0, 970},
        {1000, 0, 500, 0, 500},
        {1000, 30, std::nullopt, 999, 970},
        {0, 30, 5, 0, 0},
        {10, 30, 7, 3, 0},
    };
    for (const Case& c : cases) {
        update([&](TavloApp& self, auto&) {
            self.text_view.text_metrics->visible_rows = c.visible;
            self.scroll_to_row = c.request;
            self.text_view.text_first_row = c.first_before;
            // The mapping gives the starting row of item i; here each item is one row.
            self.settle_text_view(c.items, [](std::size_t i) { return i; });
        });
        EXPECT_EQ(state().text_view.text_first_row, c.first_after)
            << c.items << " " << c.request.value_or(99999);
        EXPECT_FALSE(state().scroll_to_row);
    }
    // Folded: item i starts at row 10 * i; a target inside item 12's run selects item 12.
    update([&](TavloApp& self, auto&) {
        self.text_view.text_metrics->visible_rows = 9;
        self.scroll_to_row = 125;
        // With 9 visible rows, row 125 falls in item 12 (rows 120 to 129), placed three rows down
        // at first row 9, and the anchor is item 9's start, 90; ten rows of 30 and three of 9 are
        // each a third of the view.
        self.settle_text_view(100, [](std::size_t i) { return 10 * i; });
    });
    EXPECT_EQ(state().text_view.text_first_row, 9u);
    EXPECT_EQ(state().text_view.text_anchor_row, 90u);
}

TEST_F(Shell, HexViewPositionTakesRequestsAndClamps) {
    open_aside({}, true);
    update([&](TavloApp& self, auto&) {
        // 1100 rows of 16 bytes on the left; the right is 3 bytes shorter and every byte differs,
        // so the first range starts at row 0.
        self.set_binary_side(engine::Side::Left, "l", std::string(1100 * 16, 'a'));
        self.set_binary_side(engine::Side::Right, "r", std::string(1100 * 16 - 3, 'b'));
        self.recompute_bytes();
    });
    EXPECT_EQ(state().current_range, 0u);
    EXPECT_EQ(state().hex_scroll_to_row, 0u);
    update([&](TavloApp& self, auto&) {
        self.hex_view.hex_metrics->visible_rows = 40;
        self.hex_scroll_to_row = 1000;
        // Row 1000 in a 40-row view puts the first row at 987, thirteen rows above; row 1099 would
        // pass the end and clamps to 1100 − 40 = 1060.
        self.settle_hex_view();
    });
    EXPECT_EQ(state().hex_view.hex_first_row, 987u);
    update([&](TavloApp& self, auto&) {
        self.hex_scroll_to_row = 1099;
        self.settle_hex_view();
    });
    EXPECT_EQ(state().hex_view.hex_first_row, 1060u);
}

// --- navigation, toggles, commands ---

TEST_F(Shell, NavigationWrapsAroundBlocksAndRanges) {
    open_aside({}, true);
    auto diff = std::make_shared<engine::TextDiff>();
    // Hunks start at rows 3, 10 and 20; from hunk 0 three steps forward give 1, 2 and then 0 by
    // wrapping, and a step back from 0 wraps to 2.
    diff->hunks = {{3, 4}, {10, 12}, {20, 21}};
    std::vector<std::size_t> seen;
    update([&](TavloApp& self, auto& vcx) {
        self.text_result = diff;
        self.current_hunk = 0;
        for (int i = 0; i < 3; ++i) {
            self.go_to_difference(true, vcx);
            seen.push_back(*self.current_hunk);
            EXPECT_EQ(self.scroll_to_row, diff->hunks[*self.current_hunk].start);
        }
        self.go_to_difference(false, vcx);
        seen.push_back(*self.current_hunk);
        // No selection: from the anchor row.
        self.current_hunk.reset();
        self.text_view.text_anchor_row = 10;
        // With no selection and the anchor at row 10, the block before it is hunk 0, starting at
        // row 3.
        self.go_to_difference(false, vcx);
        seen.push_back(*self.current_hunk);
    });
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 0, 2, 0}));

    auto bytes = std::make_shared<engine::ByteDiff>();
    // Ranges start at bytes 35, 100, 200 and 300; byte 35 lies on hex row 35 / 16 = 2.
    bytes->ranges = {{35, 36}, {100, 101}, {200, 201}, {300, 301}};
    update([&](TavloApp& self, auto& vcx) {
        self.mode = ViewMode::Binary;
        self.byte_diff = bytes;
        // With none selected, going back selects range 0; back again wraps to 3, and forward from
        // 3 wraps to 0.
        self.go_to_difference(false, vcx);
        EXPECT_EQ(self.current_range, 0u);
        EXPECT_EQ(self.hex_scroll_to_row, 2u);
        self.go_to_difference(false, vcx);
        EXPECT_EQ(self.current_range, 3u);
        self.go_to_difference(true, vcx);
        EXPECT_EQ(self.current_range, 0u);
    });
}

TEST_F(Shell, TogglesSetTheirFlagsAndSaveOnlyInAWindowedRun) {
    // Headless and in binary mode, the toggles change the settings and mark the text and folder
    // comparisons dirty but not the byte one, and nothing is written to the settings file.
    open_aside({}, true);
    update([&](TavloApp& self, auto& vcx) {
        self.mode = ViewMode::Binary;
        self.text_view.text_anchor_row = 500;
        self.toggle_ignore_case(false, vcx);
        self.toggle_ignore_case(false, vcx); // a second click before the next frame
        self.toggle_collapse(false, vcx);
        self.refresh_action(vcx);
    });
    // Both clicks pass false and the flag ends true, not flipped back by the second.
    EXPECT_TRUE(state().settings.options.ignore_case);
    EXPECT_TRUE(state().text_dirty && state().folder_dirty);
    EXPECT_FALSE(state().binary_dirty);
    // The anchor row 500 became the scroll request.
    EXPECT_EQ(state().scroll_to_row, 500u);
    EXPECT_TRUE(state().settings.collapse_unchanged);
    EXPECT_FALSE(fs::exists(scratch.path("appdata/Tavlo/settings.json")));

    open_aside({}, false);
    update([&](TavloApp& self, auto& vcx) {
        self.folder_dirty = false;
        self.refresh_action(vcx); // text mode: nothing
        EXPECT_FALSE(self.folder_dirty);
        self.toggle_only_differences(false, vcx);
    });
    // In a windowed run a toggle writes the settings file at once.
    auto saved = sys::read_file(scratch.path("appdata/Tavlo/settings.json"));
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("\"only_differences\": true"), std::string::npos);
}

// Starting from English, six steps visit every other language once and come back; each step saves
// the locale and resets the field's placeholder.
TEST_F(Shell, LanguageCyclesThroughAllSixAndSetsThePlaceholder) {
    open_aside({}, false);
    std::vector<Lang> seen;
    for (int i = 0; i < 6; ++i) {
        update([&](TavloApp& self, auto& vcx) { self.cycle_language(catalog::current_lang, vcx); });
        seen.push_back(catalog::current_lang);
        EXPECT_EQ(state().settings.locale, catalog::current_lang);
        EXPECT_EQ(*state().exclude_input.read(cx.app()).placeholder,
                  catalog::gui_texts(catalog::current_lang).exclude_placeholder);
        // Settings::load reads back the locale just saved.
        EXPECT_EQ(app::Settings::load().locale, catalog::current_lang);
    }
    EXPECT_EQ(seen, (std::vector<Lang>{Lang::nl, Lang::pt_br, Lang::zh_cn, Lang::ko, Lang::ja, Lang::en}));
}

TEST_F(Shell, LeavingTheExcludeFieldCommitsOnlyAChangedText) {
    open_aside({}, true);
    ui::Window& w = window->window();
    const ui::FocusHandle field_focus = state().exclude_input.read(cx.app()).focus_handle;
    // Replaces the field's text directly, as typing would leave it.
    auto set_field = [&](std::string text) {
        state().exclude_input.update(cx.app(), [&](text_input::TextInput& f, auto&) {
            f.content = std::make_shared<const std::string>(std::move(text));
        });
    };
    // An empty text matches the stored excludes, so focusing in and out commits nothing and the
    // folder comparison stays clean.
    set_field("");
    w.focus(field_focus);
    // run_until_parked lets the focus change events run before the state is checked.
    cx.run_until_parked();
    w.focus(state().focus);
    cx.run_until_parked();
    EXPECT_FALSE(state().folder_dirty);
    set_field(" *.log");
    w.focus(field_focus);
    cx.run_until_parked();
    w.focus(state().focus);
    cx.run_until_parked();
    // The text is stored as typed, leading blank included, and the folder comparison marked dirty.
    EXPECT_EQ(state().settings.excludes, " *.log");
    EXPECT_TRUE(state().folder_dirty);
}

TEST_F(Shell, DoubleClickOnAFolderEntryOpensThePair) {
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/sub/a.txt", "1\n");
    scratch.file("r/sub/a.txt", "2\n");
    scratch.file("r/sub/new.txt", "n\n");
    open_aside({l, r}, true);
    engine::FolderEntry entry;
    entry.path = entry.raw_path = "sub/a.txt";
    // A single click, count 1, only selects the entry and stays in folder mode.
    update([&](TavloApp& self, auto& vcx) { self.open_folder_entry(entry, 1, vcx); });
    EXPECT_EQ(state().selected_entry, "sub/a.txt");
    EXPECT_EQ(state().mode, ViewMode::Folder);
    // A double click opens the two files under the same relative path in text mode, with a notice
    // naming that path.
    update([&](TavloApp& self, auto& vcx) { self.open_folder_entry(entry, 2, vcx); });
    EXPECT_EQ(state().mode, ViewMode::Text);
    EXPECT_EQ(state().text_doc[0]->name, "a.txt");
    EXPECT_EQ(state().text_path[1], r + "/sub/a.txt");
    EXPECT_EQ(state().notice, catalog::gui_texts(catalog::current_lang).opened_from_folder("sub/a.txt"));

    entry.path = entry.raw_path = "sub/new.txt";
    // A file on the right only opens with the left side empty.
    update([&](TavloApp& self, auto& vcx) { self.open_folder_entry(entry, 2, vcx); });
    EXPECT_FALSE(state().text_doc[0]);
    EXPECT_EQ(state().text_doc[1]->name, "new.txt");

    // A folder entry opened by double click keeps folder mode and is only selected.
    entry.path = entry.raw_path = "sub";
    entry.is_folder = true;
    update([&](TavloApp& self, auto& vcx) {
        self.mode = ViewMode::Folder;
        self.open_folder_entry(entry, 2, vcx);
    });
    EXPECT_EQ(state().mode, ViewMode::Folder);
    EXPECT_EQ(state().selected_entry, "sub");
}
