/*
 * Drives the main window of a root view on the test platform and checks what its frame paints. It
 * uses direct state changes through act, root-view handlers through handle, and simulated clicks,
 * scrolls and file drags. The checks look at three things: the labels listed by
 * views::registered_labels, the strings of the scene's text primitives, and the metrics, fold hits
 * and opened folds the text view keeps between frames. Expected strings come from the Japanese
 * texts because the window opens in Japanese.
 */
#include "app/layout.hpp"
#include "catalog/texts.hpp"
#include "tests/support/app/root_view.hpp"
#include "ui/test/test_platform.hpp"
#include "views/label_registry.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace tavlo;
using app::TavloApp;

namespace {

// The main window of a headless root view (Japanese, no settings file) on the test platform.
class MainWindow : public test_support::RootViewTest {
protected:
    // Every test starts from this fresh window, in the empty text mode that the first test checks.
    void SetUp() override { open({}, true); }

    // A handler of the root view, then the frame it asks for.
    template <class F> void handle(F&& f) {
        update(std::forward<F>(f));
        // Running until parked lets the frame the handler asked for be drawn before any check
        // reads the scene.
        cx.run_until_parked();
    }

    void texts(std::string left, std::string right) {
        act([&](TavloApp& self) {
            // Each side gets its own name; the swap check later expects b.txt on the left.
            self.set_text_side(engine::Side::Left, engine::DecodedText::from_utf8("a.txt", std::move(left)));
            self.set_text_side(engine::Side::Right,
                               engine::DecodedText::from_utf8("b.txt", std::move(right)));
        });
    }

    // Counts exact matches among the registered labels, so a label drawn twice counts 2; for
    // example, the close button on both side headers.
    size_t count_label(std::string_view text) {
        const auto& labels = views::registered_labels();
        return static_cast<size_t>(std::count(labels.begin(), labels.end(), text));
    }

    // These are the texts of the language the window opens in; tests that cycle the language
    // compare the new texts against them.
    const catalog::GuiTexts& ja = catalog::gui_texts(catalog::Lang::ja);
};

std::string numbered(int n, int changed_at = -1) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i == changed_at ? "changed " : "line ") + std::to_string(i) + "\n";
    return s;
}

} // namespace

TEST_F(MainWindow, EmptyTextModeOffersTheSample) {
    EXPECT_EQ(count_label(ja.try_sample), 1u);
    EXPECT_EQ(count_label(ja.close_tooltip), 0u);
    // Clicking where the label was painted goes through the window's real hit testing.
    auto sample = window->painted_bounds(ja.try_sample);
    ASSERT_TRUE(sample);
    window->simulate_click(sample->center());
    EXPECT_TRUE(state().text_result);
    EXPECT_EQ(count_label(ja.try_sample), 0u);
    // A loaded result replaces the offer with a close button on each side header.
    EXPECT_EQ(count_label(ja.close_tooltip), 2u);
}

TEST_F(MainWindow, TextViewPaintsThroughTheLayoutAndTakesTheWheel) {
    texts(numbered(300), numbered(300, 150));
    const app::TextViewMetrics& m = *state().text_view.text_metrics;
    EXPECT_EQ(m.total_rows, 300u);
    ASSERT_GT(m.visible_rows, 5u);
    // The ruler sits at the right edge of the window.
    EXPECT_FLOAT_EQ(m.vertical_track.right(), 1180);
    const ui::Point middle{500, m.vertical_track.top() + 40};
    const std::uint64_t before = state().text_view.text_first_row;
    // A Lines delta with y = -3 moves the first row three rows further down the text.
    window->simulate_scroll(middle, {ui::ScrollDelta::Unit::Lines, {0, -3}});
    EXPECT_EQ(state().text_view.text_first_row, before + 3);
}

TEST_F(MainWindow, ClickOnAFoldRowOpensIt) {
    act([](TavloApp& self) { self.settings.collapse_unchanged = true; });
    texts(numbered(40), numbered(40, 20));
    const auto hits = *state().text_view.text_hits;
    ASSERT_EQ(hits.size(), 2u);
    // The second hit is the fold after the change; opening it leaves only the first one.
    window->simulate_click(hits[1].bounds.center());
    EXPECT_TRUE(state().text_view.expanded_blocks.contains(hits[1].start));
    EXPECT_EQ(state().text_view.text_hits->size(), 1u);
}

// Both side headers and the notice register the close label, so a notice raises the count from 2
// to 3.
TEST_F(MainWindow, NoticeCloseSharesItsLabelWithTheSideHeaders) {
    texts("a\n", "b\n");
    EXPECT_EQ(count_label(ja.close_tooltip), 2u);
    act([](TavloApp& self) { self.notice = "notice"; });
    EXPECT_EQ(count_label(ja.close_tooltip), 3u);
}

TEST_F(MainWindow, BinaryModeHasNoPasteAndPaintsTheHexView) {
    act([](TavloApp& self) {
        self.set_binary_side(engine::Side::Left, "l.bin", std::string(40, '\0'));
        self.set_binary_side(engine::Side::Right, "r.bin", std::string(20, '\1'));
        self.mode = app::ViewMode::Binary;
    });
    // The paste offer belongs to text mode only, but each side still has its open button.
    EXPECT_EQ(count_label(ja.paste_label), 0u);
    EXPECT_EQ(count_label(ja.open_label), 2u);
    EXPECT_EQ(state().hex_view.hex_metrics->total_rows, 3u);
    EXPECT_GT(state().hex_view.hex_metrics->visible_rows, 1u);
}

namespace {

// Gathers the strings of every text primitive in the last painted scene. painted() compares whole
// strings, so a label inside a longer text does not count.
std::vector<std::string> painted_texts(const ui::Window& window) {
    std::vector<std::string> out;
    for (const auto& p : window.scene().primitives)
        if (auto* t = std::get_if<ui::TextPrimitive>(&p))
            out.push_back(t->layout->text);
    return out;
}

bool painted(const ui::Window& window, const std::string& text) {
    const auto texts = painted_texts(window);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST_F(MainWindow, BinaryNoticeAndStatusBar) {
    // Here 10 bytes are compared against 12, differing at index 3. That makes 3 differing bytes:
    // the changed one plus the 2 bytes only the right side has.
    std::string left(10, 'x'), right(12, 'x');
    right[3] = 'y';
    act([&](TavloApp& self) {
        self.set_binary_side(engine::Side::Left, "l.bin", left);
        self.set_binary_side(engine::Side::Right, "r.bin", right);
        self.mode = app::ViewMode::Binary;
    });
    const ui::Window& w = window->window();
    EXPECT_TRUE(painted(w, ja.binary_sizes_differ(ja.n_bytes(10), ja.n_bytes(12))));
    EXPECT_TRUE(painted(w, ja.binary_sizes(ja.n_bytes(10), ja.n_bytes(12))));
    EXPECT_TRUE(painted(w, ja.binary_different(ja.n_bytes(3))));
    // The first difference is at offset 3, given both as "00000003" and as "3".
    EXPECT_TRUE(painted(w, ja.binary_first_difference("00000003", "3")));
    // The position text is painted exactly when there is a current range.
    EXPECT_EQ(painted(w, ja.difference_position(1, 2)), state().current_range.has_value());
}

TEST_F(MainWindow, TextStatusBarAndIdenticalNotice) {
    // One line is changed (b to c) and none are removed or added; two equal texts then paint the
    // no-differences notice.
    texts("a\nb\n", "a\nc\n");
    const ui::Window& w = window->window();
    EXPECT_TRUE(painted(w, ja.lines_changed(1)));
    EXPECT_TRUE(painted(w, ja.lines_removed(0)));
    EXPECT_TRUE(painted(w, ja.lines_added(0)));
    texts("a\n", "a\n");
    EXPECT_TRUE(painted(w, std::string(ja.no_differences)));
}

TEST_F(MainWindow, DraggedFilesTintTheWindow) {
    // The drag tint is the brand colour at 15% alpha. It must cover the whole 1180×700 window
    // while files hover and be gone after they leave.
    const ui::Rgba tint = ui::rgb(theme::palette(false).brand).with_alpha(0.15f);
    auto tinted = [&] {
        for (const auto& p : window->window().scene().primitives)
            if (auto* q = std::get_if<ui::Quad>(&p); q && q->background == tint)
                return q->bounds.size == ui::Size{1180, 700};
        return false;
    };
    EXPECT_FALSE(tinted());
    window->simulate_file_enter({300, 300}, {"/tmp/x"});
    EXPECT_TRUE(tinted());
    window->simulate_file_exit();
    EXPECT_FALSE(tinted());
}

namespace {

std::vector<std::uint64_t> hit_starts(const TavloApp& app) {
    std::vector<std::uint64_t> out;
    for (const app::FoldHit& hit : *app.text_view.text_hits)
        out.push_back(hit.start);
    return out;
}

using Starts = std::vector<std::uint64_t>;

} // namespace

// The display list is kept between frames; each of these changes must still reach the view.
TEST_F(MainWindow, TextViewFollowsTheFoldSettingOpenedFoldsAndEveryNewResult) {
    const ui::Window& w = window->window();
    // Nothing is folded by default: each of the 40 lines is a row and there are no fold hits.
    texts(numbered(40), numbered(40, 20));
    EXPECT_EQ(state().text_view.text_metrics->total_rows, 40u);
    EXPECT_TRUE(state().text_view.text_hits->empty());

    // Passing false turns folding on here; passing true turns it off again further down.
    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.toggle_collapse(false, vcx); });
    EXPECT_EQ(state().text_view.text_metrics->total_rows,
              9u); // F(0, 17), 3 rows, the change, 3 rows, F(24, 16)
    EXPECT_EQ(hit_starts(state()), (Starts{0, 24}));
    EXPECT_TRUE(painted(w, ja.folded_lines(17)));

    window->simulate_click((*state().text_view.text_hits)[0].bounds.center());
    // Opening the first fold trades its one row for its 17 lines: 9 - 1 + 17 = 25.
    EXPECT_EQ(state().text_view.text_metrics->total_rows, 25u);
    EXPECT_EQ(hit_starts(state()), (Starts{24}));

    // Off and on again: every row, then the opened fold stays open.
    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.toggle_collapse(true, vcx); });
    EXPECT_EQ(state().text_view.text_metrics->total_rows, 40u);
    EXPECT_TRUE(state().text_view.text_hits->empty());
    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.toggle_collapse(false, vcx); });
    EXPECT_EQ(state().text_view.text_metrics->total_rows, 25u);

    // A new result of the same length and as many items, folded elsewhere: F(0, 2), 7 rows, F(9, 31).
    texts(numbered(40), numbered(40, 5));
    // The fold at 0 that was opened earlier is closed again under the new result, so opened folds
    // do not carry over to a new result.
    EXPECT_EQ(state().text_view.text_metrics->total_rows, 9u);
    EXPECT_EQ(hit_starts(state()), (Starts{0, 9}));
    EXPECT_TRUE(painted(w, ja.folded_lines(31)));
    EXPECT_FALSE(painted(w, ja.folded_lines(17)));

    // A new result from an option alone: ignoring blanks leaves nothing to fold around.
    std::string spaced = numbered(40);
    spaced.replace(spaced.find("line 5\n"), 7, "line  5\n");
    texts(numbered(40), spaced);
    EXPECT_EQ(hit_starts(state()), (Starts{0, 9}));
    // Passing false turns ignoring blanks on. The texts become equal, and the view shows all 40
    // rows with no fold.
    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.toggle_ignore_whitespace(false, vcx); });
    EXPECT_EQ(state().text_view.text_metrics->total_rows, 40u);
    EXPECT_TRUE(state().text_view.text_hits->empty());
    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.toggle_ignore_whitespace(true, vcx); });
    EXPECT_EQ(hit_starts(state()), (Starts{0, 9}));

    // The fold labels are texts of the language of the frame.
    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.cycle_language(catalog::current_lang, vcx); });
    // cycle_language moves catalog::current_lang on, so the texts are looked up again after the
    // handler.
    const catalog::GuiTexts& next = catalog::gui_texts(catalog::current_lang);
    ASSERT_NE(next.folded_lines(31), ja.folded_lines(31));
    EXPECT_TRUE(painted(w, next.folded_lines(31)));
    EXPECT_FALSE(painted(w, ja.folded_lines(31)));
}

// The widest line and the largest line number are measured once per result.
TEST_F(MainWindow, ScrollLimitAndGutterFollowEachNewResult) {
    // A 100-character first line on both sides makes the text wider than the view, so it scrolls
    // sideways.
    const std::string wide = std::string(100, 'x') + "\n";
    texts(wide + numbered(40), wide + numbered(40, 20));
    const float three_digits = state().text_view.text_metrics->max_scroll_x;
    EXPECT_GT(three_digits, 0);
    EXPECT_GT(state().text_view.text_metrics->horizontal_track.size.width, 0);

    // One more digit in the gutter leaves one character less of room.
    texts(wide + numbered(1500), wide + numbered(1500, 20));
    const float four_digits = state().text_view.text_metrics->max_scroll_x;
    EXPECT_NEAR(four_digits - three_digits, 7.8f, 0.01f); // the fixed text system's "0"

    // The widest line only on the right, in an added row.
    texts(numbered(40), numbered(40) + wide);
    // A wide line that only the right side has, in an added row, still sets the scroll limit: it
    // matches the first result.
    EXPECT_NEAR(state().text_view.text_metrics->max_scroll_x, three_digits, 0.01f);

    texts(numbered(40), numbered(40, 20));
    // With no wide line everything fits, so there is neither horizontal scrolling nor a horizontal
    // track.
    EXPECT_EQ(state().text_view.text_metrics->max_scroll_x, 0);
    EXPECT_EQ(state().text_view.text_metrics->horizontal_track.size.width, 0);
}

namespace {

// An entry whose display path and raw path are the same, with 1 byte on each side.
engine::FolderEntry entry(std::string path, engine::FolderStatus status) {
    engine::FolderEntry e;
    e.path = path;
    e.raw_path = std::move(path);
    e.status = status;
    e.left_size = 1;
    e.right_size = 1;
    return e;
}

} // namespace

// The listing and the counts are kept per outcome and setting.
TEST_F(MainWindow, FolderListFollowsTheOutcomeTheSettingAndTheLanguage) {
    using engine::FolderStatus;
    // Each call hands the app a new outcome object; that is how a new listing reaches the view.
    const auto show = [&](std::vector<engine::FolderEntry> entries) {
        act([&](TavloApp& self) {
            self.folder_outcome =
                std::make_shared<const engine::FolderOutcome>(engine::Entries{std::move(entries)});
        });
    };
    act([](TavloApp& self) {
        self.mode = app::ViewMode::Folder;
        self.folder_path = {std::string("/left"), std::string("/right")};
    });
    show({entry("a.txt", FolderStatus::Same), entry("b.txt", FolderStatus::Changed),
          entry("c.txt", FolderStatus::Added)});
    const ui::Window& w = window->window();
    // Each name is one label, so three entries register three.
    EXPECT_EQ(count_label("a.txt") + count_label("b.txt") + count_label("c.txt"), 3u);
    EXPECT_TRUE(painted(w, ja.folder_changed_count(1)));
    EXPECT_TRUE(painted(w, ja.folder_same_count(1)));

    // Passing false turns the differences-only filter on, which drops the same entry a.txt.
    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.toggle_only_differences(false, vcx); });
    EXPECT_EQ(count_label("a.txt"), 0u);
    EXPECT_EQ(count_label("b.txt") + count_label("c.txt"), 2u);

    // As many differing entries as before, other ones.
    show({entry("d.txt", FolderStatus::Removed), entry("e.txt", FolderStatus::Changed),
          entry("f.txt", FolderStatus::Same), entry("g.txt", FolderStatus::Same)});
    // The new outcome replaces the list even though the number of differing entries, 2, is
    // unchanged.
    EXPECT_EQ(count_label("b.txt") + count_label("c.txt"), 0u);
    EXPECT_EQ(count_label("d.txt") + count_label("e.txt"), 2u);
    EXPECT_TRUE(painted(w, ja.folder_removed_count(1)));
    // The counts follow the new outcome: there are now two same entries, and the old count of 1 is
    // gone.
    EXPECT_TRUE(painted(w, ja.folder_same_count(2)));
    EXPECT_FALSE(painted(w, ja.folder_same_count(1)));

    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.toggle_only_differences(true, vcx); });
    // With the filter off again, both same entries come back.
    EXPECT_EQ(count_label("f.txt") + count_label("g.txt"), 2u);

    handle([](TavloApp& self, TavloApp::Cx& vcx) { self.cycle_language(catalog::current_lang, vcx); });
    const catalog::GuiTexts& next = catalog::gui_texts(catalog::current_lang);
    // The next language must word "removed" differently, or the checks below would prove nothing.
    ASSERT_NE(next.status_removed, ja.status_removed);
    EXPECT_TRUE(painted(w, std::string(next.status_removed)));
    EXPECT_FALSE(painted(w, std::string(ja.status_removed)));
    EXPECT_TRUE(painted(w, next.folder_same_count(2)));
}

// Each tab and button of the toolbar, clicked in the real window, runs its own command. At the default
// width the Japanese buttons show their labels.
TEST_F(MainWindow, EveryToolbarItemReachesItsCommand) {
    // Clicks the centre of where the label was painted, and fails with the label's name when it
    // was not drawn.
    const auto click = [&](std::string_view label) {
        auto bounds = window->painted_bounds(label);
        ASSERT_TRUE(bounds) << label;
        window->simulate_click(bounds->center());
    };
    texts("a\nb\nc\nd\ne\n", "a\nX\nc\nY\ne\n");
    ASSERT_EQ(state().current_hunk, 0u);
    click(ja.next_label);
    EXPECT_EQ(state().current_hunk, 1u);
    click(ja.prev_label);
    EXPECT_EQ(state().current_hunk, 0u);
    click(ja.collapse_label);
    EXPECT_TRUE(state().settings.collapse_unchanged);
    click(ja.ignore_ws_label);
    EXPECT_TRUE(state().settings.options.ignore_whitespace);
    EXPECT_FALSE(state().settings.options.ignore_case);
    click(ja.ignore_case_label);
    EXPECT_TRUE(state().settings.options.ignore_case);
    click(ja.swap_label);
    // Swapping puts the right side's b.txt on the left.
    EXPECT_EQ(state().text_doc[0]->name, "b.txt");

    click(ja.tab_binary);
    EXPECT_EQ(state().mode, app::ViewMode::Binary);
    click(ja.tab_folder);
    EXPECT_EQ(state().mode, app::ViewMode::Folder);
    EXPECT_FALSE(state().settings.only_differences);
    click(ja.only_label);
    EXPECT_TRUE(state().settings.only_differences);
    act([](TavloApp& self) {
        self.folder_path = {std::string("/nonexistent-left"), std::string("/nonexistent-right")};
    });
    // There is no folder outcome before the refresh.
    ASSERT_FALSE(state().folder_outcome);
    click(ja.refresh_label);
    EXPECT_TRUE(state().folder_outcome); // the refusal of the missing folders
    click(ja.tab_text);
    EXPECT_EQ(state().mode, app::ViewMode::Text);

    // The language button shows the current language's own name; clicking it moves to another
    // language.
    click("日本語");
    EXPECT_NE(catalog::current_lang, catalog::Lang::ja);
}
