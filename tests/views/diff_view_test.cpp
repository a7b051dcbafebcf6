/*
 * Paints side-by-side text comparisons through views::paint_diff_rows in a test host and checks
 * the quads, stroked paths and text runs it produces, along with the metrics and fold hit areas
 * the painter writes back. DiffPaint owns the shared metrics and hits objects, so a test paints
 * first and reads them afterwards. paint rebuilds its primitive lists on every call, so one
 * instance can be painted more than once. The expected numbers rest on a 614 px host whose right
 * 14 px hold the ruler, two 300 px panes, 20 px rows and 7.8 px columns. Measuring, folding and
 * pointer handling are checked beside painting.
 */
#include "catalog/lang.hpp"
#include "views/diff_view.hpp"
#include "views/scrolling.hpp"
#include "views_fixture.hpp"

#include <gtest/gtest.h>
#include <string>

using namespace tavlo;

namespace {

// The fixed text system's "0" at 13 px.
constexpr float cw = 7.8f;

// Collects everything one paint call produced. metrics and hits are shared pointers handed to the
// painter, which fills them in, so they can still be read after paint returns.
struct DiffPaint {
    ui::test::TestAppContext cx;
    std::shared_ptr<views::TextViewMetrics> metrics = std::make_shared<views::TextViewMetrics>();
    std::shared_ptr<views::FoldHits> hits = std::make_shared<views::FoldHits>();
    std::vector<ui::Quad> quads;
    std::vector<ui::StrokedPath> paths;
    std::vector<ui::TextPrimitive> texts;
    float scroll_x = 0;

    // fold switches the display list from one item per row to folded runs with nothing expanded.
    // first is the requested first row and hunk is the block to highlight; both go straight into
    // the inputs.
    void paint(const engine::TextDiff& diff, ui::Size size, bool fold = false, std::uint64_t first = 0,
               std::optional<std::size_t> hunk = std::nullopt) {
        // Sets the global language to English before every paint, so the painted strings do not
        // depend on whatever an earlier test left there.
        catalog::current_lang = catalog::Lang::en;
        views::DiffViewInputs in;
        in.diff = std::make_shared<const engine::TextDiff>(diff);
        in.items = std::make_shared<const views::DisplayList>(fold ? views::fold_rows(diff.rows, {})
                                                                   : views::identity_rows(diff.rows.size()));
        // Supplies the widest line in columns, which the horizontal scroll range is derived from
        // (see LongLinesGetAScrollBar...).
        in.measure = views::measure_lines(diff);
        in.metrics = metrics;
        in.hits = hits;
        in.first_row = first;
        in.scroll_x = scroll_x;
        in.current_hunk = hunk;
        in.palette = test_palette();
        in.colors = test_diff_colors();
        // The lambda holds its own copy of the inputs. paint_in_host gives it the bounds and
        // window of a host of the given size and returns what was painted.
        const auto primitives =
            paint_in_host(cx, size, [in](ui::Bounds b, ui::Window& w) { views::paint_diff_rows(in, b, w); });
        // Clearing first keeps the results of one paint call from mixing with those of an earlier
        // call on the same DiffPaint.
        quads.clear();
        paths.clear();
        texts.clear();
        for (const auto& p : primitives) {
            if (auto* t = std::get_if<ui::TextPrimitive>(&p))
                texts.push_back(*t);
            if (auto* q = std::get_if<ui::Quad>(&p))
                quads.push_back(*q);
            if (auto* s = std::get_if<ui::StrokedPath>(&p))
                paths.push_back(*s);
        }
    }

    // Returns the quads filled with exactly this colour, in paint order; the tests pick out parts
    // of the view by their fill colour.
    std::vector<ui::Quad> of(ui::Rgba colour) const {
        std::vector<ui::Quad> out;
        for (const ui::Quad& q : quads)
            if (q.background == colour)
                out.push_back(q);
        return out;
    }
};

// Returns n lines numbered from 1, each ending in a newline; for example, lines(2) is "l1\nl2\n".
std::string lines(int n, const std::string& prefix = "l") {
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += prefix + std::to_string(i) + "\n";
    return s;
}

} // namespace

// With no rows, the scroll range and thumb are zero and the horizontal track is empty, but the
// vertical track still takes the right 14 px at full height.
TEST(DiffView, EmptyTexts) {
    DiffPaint d;
    d.paint(diff_of("", ""), {614, 95});
    EXPECT_EQ(d.metrics->total_rows, 0u);
    // 95 px over 20 px rows leaves 4 whole rows.
    EXPECT_EQ(d.metrics->visible_rows, 4u);
    EXPECT_EQ(d.metrics->max_scroll_x, 0);
    EXPECT_EQ(d.metrics->thumb_width, 0);
    EXPECT_EQ(d.metrics->horizontal_track, ui::Bounds{});
    EXPECT_EQ(d.metrics->vertical_track, (ui::Bounds{{600, 0}, {14, 95}}));
    // Background and ruler, divider and ruler edge; no marks, no viewport box, no scroll bar.
    EXPECT_EQ(d.of(ui::rgb(test_palette().background)).size(), 1u);
    EXPECT_EQ(d.of(ui::rgb(test_palette().border)).size(), 2u);
    EXPECT_EQ(d.quads.size(), 4u);
}

TEST(DiffView, GutterGrowsWithTheLargestLineNumber) {
    struct Case {
        int lines;
        float digits;
    };
    // The gutter reserves at least three digits, and its width is digits × 7.8 + 16: 39.4 px for 3
    // digits, 47.2 px for 4.
    for (Case c : {Case{7, 3}, Case{1234, 4}}) {
        DiffPaint d;
        // The right side always has one more line, so its largest line number is c.lines + 1: 8
        // still fits in 3 digits, while 1235 needs 4.
        d.paint(diff_of(lines(c.lines).c_str(), (lines(c.lines) + "x\n").c_str()), {614, 40});
        auto gutters = d.of(ui::rgb(test_palette().surface));
        ASSERT_FALSE(gutters.empty());
        EXPECT_NEAR(gutters.front().bounds.size.width, c.digits * cw + 16, 1e-3) << c.lines;
    }
}

TEST(DiffView, LongLinesGetAScrollBarAndWideCharactersCountTwice) {
    struct Case {
        std::string line;
        float columns;
    };
    // W' = 600, pane 300, gutter 39.4, text_w 260.6.
    const std::vector<Case> cases = {
        {std::string(100, 'a'), 100},
        {[] {
             std::string s;
             for (int i = 0; i < 100; ++i)
                 s += "漢";
             return s;
         }(),
         200},
        {"\t" + std::string(95, 'a'), 96},
    };
    for (const Case& c : cases) {
        DiffPaint d;
        d.paint(diff_of((c.line + "\n").c_str(), (c.line + "\n").c_str()), {614, 300});
        // The 300 px pane minus a three-digit gutter of 39.4 px leaves 260.6 px.
        const float text_w = 300 - (3 * cw + 16);
        // The range is the line's columns × cw minus (text_w − 8). 100 ASCII columns give 780 −
        // 252.6 = 527.4; the 100 wide characters count as 200 columns and the tabbed line as 96.
        EXPECT_NEAR(d.metrics->max_scroll_x, c.columns * cw - (text_w - 8), 1e-2);
        EXPECT_EQ(d.metrics->horizontal_track, (ui::Bounds{{0, 290}, {600, 10}}));
        // The 10 px horizontal track takes the bottom of the 300 px view, leaving 290 px. That
        // holds 14 whole rows, and the vertical track shrinks to the same height.
        EXPECT_EQ(d.metrics->visible_rows, 14u);
        EXPECT_EQ(d.metrics->vertical_track.size.height, 290);
    }
}

TEST(DiffView, MeasureCountsColumnsNotBytes) {
    auto repeat = [](std::string_view piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    struct Case {
        const char* what;
        std::vector<std::string> left, right;
        views::LineMeasure expected;
    };
    // LineMeasure holds the widest line in columns and the larger line count of the two sides.
    // Wide characters count two columns and two-byte letters one. "ab\xff" measures 4 against 3
    // for "abc", so the invalid byte counts two. In the block case, 4100 ASCII bytes lose to 6300
    // bytes of wide characters that make 4200 columns.
    const std::vector<Case> cases = {
        {"empty", {}, {}, {0, 0}},
        {"ascii", {"ab", "abcdef", ""}, {"x"}, {6, 3}},
        // Nine bytes, six columns: the longest line in bytes is not the widest.
        {"ascii beside wide", {"abcde"}, {"日本語"}, {6, 1}},
        {"wide in a short text", {"ab", "日本語"}, {}, {6, 2}},
        {"two-byte letters", {"éééé", "abc"}, {}, {4, 2}},
        // The first non-ASCII byte in the second block of the text.
        {"wide past the first block", {std::string(4100, 'a'), repeat("一", 2100)}, {"b"}, {4200, 2}},
        {"invalid bytes", {"ab\xff"}, {"abc"}, {4, 1}},
    };
    // Lines made from texts are measured line by line; split ones, whose table may know the answer, too.
    auto split = [](const std::vector<std::string>& texts) {
        std::string text;
        for (const std::string& t : texts)
            text += t + "\n";
        return engine::split_lines(text).lines;
    };
    // Each case is measured both ways round, from plain line lists and from split text, and every
    // result must match. So the result depends neither on argument order nor on how the lines were
    // built.
    for (const Case& c : cases) {
        const engine::Lines left(c.left), right(c.right);
        EXPECT_EQ(views::measure_lines(left, right), c.expected) << c.what;
        EXPECT_EQ(views::measure_lines(right, left), c.expected) << c.what;
        EXPECT_EQ(views::measure_lines(split(c.left), split(c.right)), c.expected) << c.what;
        EXPECT_EQ(views::measure_lines(split(c.right), left), c.expected) << c.what;
    }
}

TEST(DiffView, ShortViewShowsOneRowAndALateFirstRowShowsTheEnd) {
    DiffPaint d;
    d.paint(diff_of(lines(10).c_str(), lines(10).c_str()), {614, 15});
    // 15 px is less than one row, yet visible_rows never drops below 1.
    EXPECT_EQ(d.metrics->visible_rows, 1u);
    // The row that fits shows its two gutters beside the ruler; the next one lies outside the clip.
    EXPECT_EQ(d.of(ui::rgb(test_palette().surface)).size(), 2u + 1u);

    // Asking for row 500 of 10 with 5 rows in view still shows rows 5–9. In the 100 px ruler the
    // box covers 5/10 of the height starting at 5/10, hence top 50 and height 50.
    d.paint(diff_of(lines(10).c_str(), lines(10).c_str()), {614, 100}, false, 500);
    EXPECT_EQ(d.metrics->total_rows, 10u);
    // The viewport box covers the last 5 of 10 rows: from half-way down to the bottom.
    auto box = d.of(ui::rgb(test_palette().text).with_alpha(0.08f));
    ASSERT_EQ(box.size(), 1u);
    EXPECT_FLOAT_EQ(box[0].bounds.top(), 50);
    EXPECT_FLOAT_EQ(box[0].bounds.size.height, 50);
}

TEST(DiffView, AddedRowHasHatchedFillerOnTheLeft) {
    DiffPaint d;
    d.paint(diff_of("a\n", "a\nb\n"), {614, 100});
    auto filler = d.of(test_diff_colors().filler.to_rgba());
    ASSERT_EQ(filler.size(), 1u);
    // Row 1 exists only on the right, so the left pane's 300 px row at y 20 gets the filler
    // colour.
    EXPECT_EQ(filler[0].bounds, (ui::Bounds{{0, 20}, {300, 20}}));
    ASSERT_EQ(d.paths.size(), 1u);
    EXPECT_EQ(d.paths[0].color, ui::rgb(test_palette().border));
    ASSERT_FALSE(d.paths[0].subpaths.empty());
    const auto& first = d.paths[0].subpaths.front();
    // The hatch is drawn in the border colour. Its first stroke starts one row height left of and
    // below the row, at (-20, 40), and rises to the pane's corner at (0, 20).
    EXPECT_EQ(first.front(), (ui::Point{-20, 40}));
    EXPECT_EQ(first.back(), (ui::Point{0, 20}));
    auto added = d.of(test_diff_colors().added_line.to_rgba());
    ASSERT_EQ(added.size(), 1u);
    // The added-line fill starts after the right pane's 39.4 px gutter, at 339.4.
    EXPECT_NEAR(added[0].bounds.left(), 300 + 3 * cw + 16, 1e-3);
}

TEST(DiffView, CurrentBlockHasBarsAndAFullWidthRulerMark) {
    DiffPaint d;
    // Rows 1 and 3 differ. Hunk 1 selects the second block, row 3, which lies at y 60.
    d.paint(diff_of("a\nb\nc\nd\n", "a\nB\nc\nD\n"), {614, 100}, false, 0, 1);
    auto accent = d.of(ui::rgb(test_palette().accent));
    ASSERT_EQ(accent.size(), 2u);
    // The current block gets 3 px accent bars at both outer edges of the 600 px text area.
    EXPECT_EQ(accent[0].bounds, (ui::Bounds{{0, 60}, {3, 20}}));
    EXPECT_EQ(accent[1].bounds, (ui::Bounds{{597, 60}, {3, 20}}));
    auto marks = d.of(test_diff_colors().changed_mark.to_rgba());
    ASSERT_EQ(marks.size(), 2u);
    // The other block's mark is 8 px wide, inset 3 px into the 14 px ruler at x 600. The current
    // block's mark spans the whole ruler, has an accent border and sits at 3/4 of the 100 px
    // ruler, y 75.
    EXPECT_EQ(marks[0].bounds.left(), 603);
    EXPECT_EQ(marks[0].bounds.size.width, 8);
    EXPECT_EQ(marks[1].bounds.left(), 600);
    EXPECT_EQ(marks[1].bounds.size.width, 14);
    EXPECT_EQ(marks[1].border_color, ui::rgb(test_palette().accent));
    EXPECT_FLOAT_EQ(marks[1].bounds.top(), 75);
}

TEST(DiffView, TinyBlockInALongListStillGetsAVisibleMark) {
    DiffPaint d;
    std::string right = lines(10000);
    right.replace(right.find("l5000\n"), 6, "X\n");
    d.paint(diff_of(lines(10000).c_str(), right.c_str()), {614, 600});
    auto marks = d.of(test_diff_colors().changed_mark.to_rgba());
    ASSERT_EQ(marks.size(), 1u);
    // At true scale, one changed row of 10,000 on a 600 px ruler would be 0.06 px tall and the
    // 30-row viewport box 1.8 px. They are drawn at 3 px and 6 px instead.
    EXPECT_FLOAT_EQ(marks[0].bounds.size.height, 3);
    auto box = d.of(ui::rgb(test_palette().text).with_alpha(0.08f));
    ASSERT_EQ(box.size(), 1u);
    EXPECT_FLOAT_EQ(box[0].bounds.size.height, 6);
}

TEST(DiffView, FoldRowsAreReportedWhereTheyWereDrawnAndOpenOnClick) {
    DiffPaint d;
    std::string right = lines(20);
    right.replace(right.find("l10\n"), 4, "X\n");
    engine::TextDiff diff = diff_of(lines(20).c_str(), right.c_str());
    d.paint(diff, {614, 400}, true);
    // F(0, 6), R6..R12 with the change at 9, F(13, 7).
    ASSERT_EQ(d.hits->size(), 2u);
    EXPECT_EQ((*d.hits)[0].start, 0u);
    EXPECT_EQ((*d.hits)[0].bounds, (ui::Bounds{{0, 0}, {600, 20}}));
    EXPECT_EQ((*d.hits)[1].start, 13u);
    // The second fold is item 8, after F0 and seven rows, so it is drawn at y 160. Each hit area
    // spans the full 600 px width.
    EXPECT_EQ((*d.hits)[1].bounds, (ui::Bounds{{0, 160}, {600, 20}}));

    std::uint64_t first = 0;
    float sx = 0, carry = 0;
    views::ScrollbarDrag drag = views::ScrollbarDrag::None;
    std::set<std::uint64_t> expanded;
    EXPECT_TRUE(
        views::diff_view_mouse_down({300, 170}, *d.metrics, *d.hits, {first, sx, carry, drag, expanded}));
    EXPECT_EQ(expanded, std::set<std::uint64_t>{13});
    // With 13 expanded, rows 13–19 appear one by one: the first fold, seven context rows and seven
    // opened rows.
    EXPECT_EQ(views::fold_rows(diff.rows, expanded).size(), 1u + 7 + 7);
}

TEST(DiffView, LongLinesAreShapedOnlyAroundTheViewWithEveryGlyphInItsPlace) {
    // Character i of the line is 'a' + i % 26 (a tab every 1000 characters), so a glyph's place tells
    // which character belongs there.
    std::string line;
    for (int i = 0; i < 200'000; ++i)
        line.push_back(i % 1000 == 999 ? '\t' : static_cast<char>('a' + i % 26));
    const engine::TextDiff diff = diff_of((line + "\n").c_str(), (line + "\n").c_str());
    // shown is the line as laid out on screen, so shown[k] is the character expected at column k.
    const std::string shown = views::expand_tabs(line);
    for (float sx : {0.0f, 1234.5f, 800'000.0f, 2'000'000.0f}) {
        DiffPaint d;
        d.scroll_x = sx;
        d.paint(diff, {614, 100});
        // The painter clamps scroll_x to max_scroll_x, so glyphs are checked against the offset
        // actually applied.
        const float used_sx = std::min(sx, d.metrics->max_scroll_x);
        std::size_t drawn = 0;
        for (const ui::TextPrimitive& t : d.texts) {
            if (t.layout->text == "1")
                continue; // the line numbers
            // Each drawn text must be a slice under 4000 bytes, not the whole 200,000-character
            // line.
            EXPECT_LT(t.layout->text.size(), 4000u) << sx;
            ++drawn;
            // The glyphs in view stand where the whole line, shaped at once, puts them: the text starts
            // 6 into its area.
            const double line_x = static_cast<double>(t.mask.left()) + 6;
            for (const ui::ShapedGlyph& g : t.layout->glyphs()) {
                const double at = static_cast<double>(t.origin.x) + g.x;
                // Glyphs outside the clip rectangle are skipped.
                if (at < t.mask.left() || at > t.mask.right())
                    continue;
                // The column is the glyph's distance from where column 0 sits after scrolling,
                // measured in 7.8 px steps. It must land on a whole column, and the character
                // there must be the glyph's own.
                const double column = (at - (line_x - used_sx)) / cw;
                const auto k = static_cast<std::size_t>(std::llround(column));
                ASSERT_NEAR(column, static_cast<double>(k), 1e-2) << sx;
                ASSERT_LT(k, shown.size());
                ASSERT_EQ(t.layout->text[g.index], shown[k]) << sx << " column " << k;
            }
        }
        // One slice per pane, since both sides hold the same line.
        EXPECT_EQ(drawn, 2u) << sx;
    }
}
