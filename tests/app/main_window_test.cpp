// The root view as the window's own root on the test platform, driven by pointer and keys the way a
// user drives it.

#include "app/tavlo_app.hpp"
#include "catalog/meta_text.hpp"
#include "catalog/texts.hpp"
#include "sys/fs.hpp"
#include "tests/support/app/root_view.hpp"
#include "text_input/actions.hpp"
#include "theme/dark_theme.hpp"
#include "theme/palette.hpp"
#include "ui/test/test_platform.hpp"
#include "views/label_registry.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace tavlo;
using app::TavloApp;
using app::ViewMode;
namespace fs = std::filesystem;

namespace {

// One step of the simulated clock in wait_for_outcome, whose 1000 rounds cover at most 1000 such
// steps.
constexpr ui::Duration poll_step{100};

// The root view as the window's root, opened as a windowed run unless said otherwise: settings are read
// and saved, folder results are polled.
class RootWindow : public test_support::RootViewTest {
protected:
    // Binds the text input key actions on the app, so simulated typing and editing keys reach the
    // focused exclude field.
    RootWindow() { text_input::bind_text_input_keys(cx.app()); }

    // A headless run starts in Japanese; these tests read the English texts.
    void open_headless(std::vector<std::string> paths) {
        // The language is set after open, since opening a headless run sets Japanese; the draw
        // then repaints, so painted() can match the en texts.
        open(std::move(paths), true);
        catalog::current_lang = catalog::Lang::en;
        window->draw();
    }

    // The exclude field as held by the root view's state, read through the app.
    const text_input::TextInput& field() { return state().exclude_input.read(cx.app()); }
    // True only while the field's focus handle holds the window's focus.
    bool field_focused() { return field().focus_handle.is_focused(window->window()); }

    // Lets the polling task run on the simulated clock until the worker's outcome is taken.
    bool wait_for_outcome() {
        for (int i = 0; i < 1000; ++i) {
            // Both must hold: a result is present and the receiver has been dropped, so the
            // polling task has taken the result and is not waiting for another job.
            if (state().folder_outcome && !state().job_receiver)
                return true;
            cx.advance_clock(poll_step);
            // A short real sleep gives work that runs outside the simulated clock time to progress
            // between polls; 1000 rounds mean about five seconds of real waiting before giving up.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The callers ASSERT on this, so a result that never comes fails the test instead of
        // hanging it.
        return false;
    }

    ui::Point center_of(std::string_view label) {
        // Looks the label up in the last painted frame; a missing label fails through EXPECT_TRUE,
        // and {-1, -1} is returned so the caller still has a point.
        auto b = window->painted_bounds(label);
        EXPECT_TRUE(b) << label;
        return b ? b->center() : ui::Point{-1, -1};
    }

    bool painted(const std::string& text) {
        // Exact match of a whole painted text: a string that is only part of a longer text does
        // not count.
        for (const auto& p : window->window().scene().primitives)
            if (auto* t = std::get_if<ui::TextPrimitive>(&p); t && t->layout->text == text)
                return true;
        return false;
    }

    // The English catalog, the source of the expected strings in every test.
    const catalog::GuiTexts& en = catalog::gui_texts(catalog::Lang::en);
};

} // namespace

TEST_F(RootWindow, LeavingTheExcludeFieldByAClickAppliesAndSavesThePatterns) {
    // Each way a user leaves the field: a list row, empty space, a tab, a toolbar button.
    const std::vector<std::string> targets = {"b.txt", "empty space", "status bar", std::string(en.tab_text),
                                              std::string(en.only_tooltip)};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // Each round starts without saved settings; otherwise the "*.log" saved by the round
        // before would be loaded at open and the check for an empty excludes would fail.
        fs::remove_all(scratch.path("appdata"));
        const std::string l = scratch.folder("l");
        const std::string r = scratch.folder("r");
        scratch.file("l/a.log", "1\n");
        scratch.file("l/b.txt", "1\n");
        scratch.file("r/b.txt", "2\n");
        open({l, r});
        ASSERT_TRUE(wait_for_outcome());
        // a.log is only on the left and b.txt is on both sides, giving two entries before anything
        // is excluded.
        EXPECT_EQ(std::get<engine::Entries>(*state().folder_outcome).entries.size(), 2u);

        ASSERT_TRUE(field().last_bounds);
        window->simulate_click(field().last_bounds->center());
        ASSERT_TRUE(field_focused());
        window->simulate_input("*.log");
        EXPECT_EQ(state().settings.excludes, ""); // only taken over when the field is left

        // Empty space is a point inside the window away from any control, and the status bar is 14
        // pixels above the bottom of the 700-pixel-high window.
        ui::Point at = target == "empty space"  ? ui::Point{590, 500}
                       : target == "status bar" ? ui::Point{900, 700 - 14}
                                                : center_of(target);
        window->simulate_click(at);
        EXPECT_FALSE(field_focused());
        // Focus goes back to the root view's own handle, not to nothing.
        EXPECT_TRUE(state().focus.is_focused(window->window()));
        EXPECT_EQ(state().settings.excludes, "*.log");
        // The save happens when the field is left, in the scratch appdata folder used by the
        // fixture.
        const auto saved = sys::read_file(scratch.path("appdata/Tavlo/settings.json"));
        ASSERT_TRUE(saved);
        EXPECT_NE(saved->find("\"excludes\": \"*.log\""), std::string::npos) << *saved;
        // Changing the excludes starts a new compare; after it, a.log is excluded and only b.txt
        // remains.
        ASSERT_TRUE(wait_for_outcome());
        const auto& entries = std::get<engine::Entries>(*state().folder_outcome).entries;
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].path, "b.txt");
    }
}

TEST_F(RootWindow, AClickInsideTheFieldKeepsItFocusedAndCommitsNothing) {
    const std::string l = scratch.folder("l");
    open({l, l});
    window->simulate_click(field().last_bounds->center());
    window->simulate_input("x");
    // The second click, 20 pixels to the right, still lands in the field, so focus stays and
    // nothing is applied.
    window->simulate_click(field().last_bounds->center() + ui::Point{20, 0});
    EXPECT_TRUE(field_focused());
    EXPECT_EQ(state().settings.excludes, "");
}

TEST_F(RootWindow, APressThatChangesNothingRequestsNoFrame) {
    scratch.file("a.txt", "1\n2\n");
    scratch.file("b.txt", "1\n3\n");
    open({scratch.path("a.txt"), scratch.path("b.txt")});
    ASSERT_TRUE(state().text_result);
    // 400 pixels left of the vertical scrollbar track and 60 below its top, a point on the text
    // itself.
    const ui::Point in_text = state().text_view.text_metrics->vertical_track.origin + ui::Point{-400, 60};
    // Moving there first means any hover change is drawn before the frame count is taken.
    window->simulate_mouse_move(in_text);
    const size_t frames = window->window().frame_count();
    window->simulate_mouse_down(in_text);
    window->simulate_mouse_up(in_text);
    // A press and release that change no state must not request a frame at all.
    EXPECT_EQ(window->window().frame_count(), frames);
    // A press on a button changes its look: that one is drawn.
    const ui::Point swap = center_of(en.swap_tooltip);
    window->simulate_mouse_move(swap);
    const size_t before_press = window->window().frame_count();
    window->simulate_mouse_down(swap);
    // A press on the swap button changes how it looks, so at least one frame is drawn.
    EXPECT_GT(window->window().frame_count(), before_press);
}

TEST_F(RootWindow, ThePaletteFollowsTheThemeFlagNotTheDiffColours) {
    open({}, true);
    auto painted_background = [&] {
        // The quad the size of the whole 1180 by 700 window is the background; an empty colour is
        // returned if none is painted.
        for (const auto& p : window->window().scene().primitives)
            if (auto* q = std::get_if<ui::Quad>(&p); q && q->bounds.size == ui::Size{1180, 700})
                return q->background;
        return ui::Rgba{};
    };
    EXPECT_EQ(painted_background(), ui::rgb(theme::palette(false).background));
    // The flag alone: the window turns dark, while the difference colours stay those of `dark`.
    theme::set_dark_theme(cx.app(), true);
    // Lets the theme change reach the view and be redrawn before the colour is read.
    cx.run_until_parked();
    // The view's own dark flag, which picks the difference colours, stays false while the window
    // palette turns dark.
    EXPECT_FALSE(state().dark);
    EXPECT_EQ(painted_background(), ui::rgb(theme::palette(true).background));
}

TEST_F(RootWindow, TheFolderRowTooltipShowsThePathAndTheDetailOnLinesOfTheirOwn) {
    const std::string l = scratch.folder("l");
    open_headless({l, l});
    engine::FolderEntry entry;
    entry.path = entry.raw_path = "sub/a.txt";
    entry.depth = 1;
    entry.status = engine::FolderStatus::Error;
    entry.detail = "sub/a.txt を読み込めませんでした: Permission denied";
    // The outcome is set directly and the receiver dropped, so polling has nothing to replace it
    // with.
    act([&](TavloApp& self) {
        self.job_receiver.reset();
        self.folder_outcome = std::make_shared<const engine::FolderOutcome>(engine::Entries{{entry}});
    });
    window->simulate_mouse_move(center_of("sub/a.txt"));
    // The tooltip appears only once the pointer has rested for the tooltip delay on the simulated
    // clock.
    cx.advance_clock(ui::Window::tooltip_delay);
    ASSERT_TRUE(window->window().has_tooltip());
    // The expected detail is the English catalog text built from the path and the reason, not the
    // detail string stored on the entry.
    const std::string detail = en.could_not_read_entry("sub/a.txt", "Permission denied");
    std::optional<float> path_y, detail_y;
    for (const auto& p : window->window().scene().primitives)
        if (auto* t = std::get_if<ui::TextPrimitive>(&p)) {
            // No painted text may hold a newline: the path and the detail are each laid out as a
            // line of their own.
            EXPECT_EQ(t->layout->text.find('\n'), std::string::npos) << t->layout->text;
            if (t->layout->text == "sub/a.txt")
                path_y = t->origin.y;
            if (t->layout->text == detail)
                detail_y = t->origin.y;
        }
    ASSERT_TRUE(path_y && detail_y);
    // The detail is painted below the path.
    EXPECT_GT(*detail_y, *path_y);
}

TEST_F(RootWindow, FolderBodyWhileComparingAfterAFailureAndWhenIdentical) {
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/same.txt", "1\n");
    scratch.file("r/same.txt", "1\n");
    open({l, r});
    // The worker's answer has not been polled yet.
    EXPECT_TRUE(painted(std::string(en.comparing)));
    EXPECT_TRUE(painted(std::string(en.folder_mode_hint)));
    ASSERT_TRUE(wait_for_outcome());
    EXPECT_TRUE(painted(std::string(en.folders_identical)));
    EXPECT_TRUE(painted(en.folder_same_count(1)));
    EXPECT_FALSE(painted(std::string(en.comparing)));

    const std::string f = scratch.file("f.txt", "x");
    // The right side is made a file; folder_dirty makes the next render check the paths again.
    act([&](TavloApp& self) {
        self.folder_path[1] = f;
        self.folder_dirty = true;
    });
    EXPECT_TRUE(painted(en.right_not_folder(f)));
    EXPECT_TRUE(painted(std::string(en.folder_mode_hint)));
    EXPECT_FALSE(painted(std::string(en.folders_identical)));
}

TEST_F(RootWindow, FolderCountsShowOtherOnlyAboveZeroAndSkipSameAndChangedFolders) {
    const std::string l = scratch.folder("l");
    open_headless({l, l});
    auto entry = [](std::string path, engine::FolderStatus status, bool is_folder = false) {
        engine::FolderEntry e;
        e.path = e.raw_path = std::move(path);
        e.status = status;
        e.is_folder = is_folder;
        return e;
    };
    using S = engine::FolderStatus;
    // One changed file inside a changed folder, a removed folder, an added file, and one same file
    // inside a same folder.
    const std::vector<engine::FolderEntry> base = {
        entry("changed-folder", S::Changed, true), entry("changed-folder/a.txt", S::Changed),
        entry("gone", S::Removed, true),           entry("new.txt", S::Added),
        entry("same-folder", S::Same, true),       entry("same-folder/b.txt", S::Same),
    };
    // Drops the receiver so polling does not overwrite the outcome set here.
    auto show = [&](std::vector<engine::FolderEntry> entries) {
        act([&](TavloApp& self) {
            self.job_receiver.reset();
            self.folder_outcome =
                std::make_shared<const engine::FolderOutcome>(engine::Entries{std::move(entries)});
        });
    };
    show(base);
    // Each count is 1: folders marked Changed or Same are not counted, while the removed folder
    // counts as removed.
    EXPECT_TRUE(painted(en.folder_changed_count(1)));
    EXPECT_TRUE(painted(en.folder_added_count(1)));
    EXPECT_TRUE(painted(en.folder_removed_count(1)));
    EXPECT_TRUE(painted(en.folder_same_count(1)));
    // The other count is not shown at zero.
    EXPECT_FALSE(painted(en.folder_other_count(0)));
    EXPECT_FALSE(painted(std::string(en.folders_identical)));

    auto with_other = base;
    // A folder whose type differs and an entry that could not be read both count as other, giving
    // 2.
    with_other.push_back(entry("odd", S::TypeDiffers, true));
    with_other.push_back(entry("locked.txt", S::Error));
    show(with_other);
    EXPECT_TRUE(painted(en.folder_other_count(2)));
}

TEST_F(RootWindow, TextNoticesNameTheOtherDifferences) {
    open_headless({});
    auto show = [&](std::string left, std::string right) {
        act([&](TavloApp& self) {
            self.set_text_side(engine::Side::Left, engine::DecodedText::from_utf8("a.txt", std::move(left)));
            self.set_text_side(engine::Side::Right,
                               engine::DecodedText::from_utf8("b.txt", std::move(right)));
        });
    };
    // Changed lines and different line endings: the amber notice and the status item.
    show("a\nb\n", "a\r\nc\r\n");
    const auto& docs = state().text_doc;
    // The meta differences are computed from the two documents, and only the line endings differ
    // here.
    const auto meta = catalog::describe_meta_diffs(en, *docs[0], *docs[1]);
    ASSERT_EQ(meta.size(), 1u);
    EXPECT_TRUE(painted(en.besides_lines_these_differ(meta[0])));
    EXPECT_TRUE(painted(en.other_differences(meta[0])));

    // Only case differs, with the option on: "no differences (ignored)" plus what still differs.
    act([](TavloApp& self) { self.settings.options.ignore_case = true; });
    show("Hello\n", "hello\r\n");
    const auto meta2 = catalog::describe_meta_diffs(en, *state().text_doc[0], *state().text_doc[1]);
    ASSERT_EQ(meta2.size(), 1u);
    // Shown as one painted text, the ignored-differences notice followed by what still differs.
    EXPECT_TRUE(painted(std::string(en.no_differences_ignored) + en.however_these_differ(meta2[0])));
    show("hello\n", "HELLO\n");
    // With equal line endings nothing else differs, so the notice stands alone as an exact painted
    // text.
    EXPECT_TRUE(painted(std::string(en.no_differences_ignored)));
}

TEST_F(RootWindow, PollingRunsOnTheClockAndAnOlderJobFinishingLateIsNotShown) {
    const std::string l = scratch.folder("l");
    const std::string r = scratch.folder("r");
    scratch.file("l/x.txt", "1\n");
    scratch.file("r/x.txt", "2\n");
    open({l, r});
    ASSERT_TRUE(wait_for_outcome());
    EXPECT_TRUE(painted(en.folder_changed_count(1)));
    // After the result is taken, the polling task keeps one timer pending.
    EXPECT_EQ(cx.dispatcher().pending_timers(), 1u); // the task goes on polling

    // A job of the earlier paths is still under way when the user compares other folders.
    auto [old_sender, old_receiver] = app::make_channel<engine::FolderOutcome>();
    // An older job's receiver is in place when both sides are set to l; the render drops it and
    // starts the l against l job.
    act([&](TavloApp& self) {
        self.job_receiver = std::move(old_receiver);
        self.folder_outcome.reset();
        self.folder_path[1] = l;
        self.folder_dirty = true; // the render drops the old receiver and starts the new job
    });
    // Run only now, the older job of l against r finishes last and sends into the channel whose
    // receiver was dropped.
    app::run_folder_compare_job({std::move(old_sender), l, r, {}}); // the older job ends last
    ASSERT_TRUE(wait_for_outcome());
    const auto& entries = std::get<engine::Entries>(*state().folder_outcome).entries;
    ASSERT_EQ(entries.size(), 1u);
    // The one entry is the same x.txt of l against l, not the changed entry the older job found.
    EXPECT_EQ(entries[0].status, engine::FolderStatus::Same);
    EXPECT_TRUE(painted(std::string(en.folders_identical)));
}

TEST_F(RootWindow, OpenDialogAnswersForAFileForCancelAndAfterTheViewIsGone) {
    const std::string a = scratch.file("a.txt", "one\n");
    open({});
    window->simulate_click(center_of(en.open_label));
    ASSERT_EQ(cx.platform().pending_prompts().size(), 1u);
    // The open button asks for the left file first.
    EXPECT_EQ(cx.platform().pending_prompts()[0].first.title, en.open_left_file);
    cx.platform().answer_prompt(std::vector<fs::path>{a});
    cx.run_until_parked();
    ASSERT_TRUE(state().text_doc[0]);
    EXPECT_EQ(state().text_doc[0]->name, "a.txt");
    EXPECT_TRUE(painted("a.txt"));

    window->simulate_click(center_of(en.open_label));
    ASSERT_EQ(cx.platform().pending_prompts().size(), 1u);
    // No path as the answer means cancel: the loaded file stays and no message is set.
    cx.platform().answer_prompt(std::nullopt);
    cx.run_until_parked();
    EXPECT_EQ(state().text_doc[0]->name, "a.txt");
    EXPECT_TRUE(state().text_message[0].empty());

    window->simulate_click(center_of(en.open_label));
    ASSERT_EQ(cx.platform().pending_prompts().size(), 1u);
    const ui::WeakEntity<TavloApp> weak = view->downgrade();
    // The window and the last strong handle are released while the prompt is still open.
    cx.app().remove_window(window->window());
    view.reset();
    cx.run_until_parked();
    ASSERT_FALSE(weak.upgrade());
    // The answer arrives after the view is gone and must change nothing, nor reopen a window.
    cx.platform().answer_prompt(std::vector<fs::path>{a}); // nothing left to answer to
    cx.run_until_parked();
    EXPECT_TRUE(cx.app().windows().empty());
}
