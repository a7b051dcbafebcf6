#include "tests/support/test_view.hpp"
#include "ui/fixed_text_system.hpp"

#include <gtest/gtest.h>
#include <limits>

using namespace tavlo::ui;
using tavlo::ui::test::TestAppContext;

namespace {

std::vector<const TextPrimitive*> texts(const Window& w) {
    std::vector<const TextPrimitive*> out;
    for (const auto& p : w.scene().primitives)
        if (auto* t = std::get_if<TextPrimitive>(&p))
            out.push_back(t);
    return out;
}

} // namespace

// With the fixed metrics a Latin letter at 10 px is 6 px wide.
TEST(Text, OneLineTextThatDoesNotFitIsCutWithAnEllipsis) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().text_size(10).child(
            div().w_px(40).min_w_0().overflow_hidden().text_ellipsis().child("abcdefghij"));
    });
    auto t = texts(w.window());
    ASSERT_EQ(t.size(), 1u);
    // 40 px: the ellipsis takes 6, so five letters fit.
    EXPECT_EQ(t[0]->layout->text, "abcde…");
    EXPECT_LE(t[0]->layout->width, 40);
}

TEST(Text, TextThatFitsIsNotCut) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().text_size(10).child(div().w_px(60).text_ellipsis().child("abcdefghij"));
    });
    EXPECT_EQ(texts(w.window()).at(0)->layout->text, "abcdefghij");
}

TEST(Text, WrapsAtTheMaximumWidthAtBlanksAndLineHeightDefaultsToTheGoldenRatio) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().text_size(10).child(
            div().max_w(Length::px(60)).debug_selector("box").child("aaa bbb ccc dddddddddddd"));
    });
    auto t = texts(w.window());
    std::vector<std::string> lines;
    for (auto* p : t)
        lines.push_back(p->layout->text);
    // 60 px hold ten letters: two words and their blank, then a word longer than a line breaks anywhere.
    EXPECT_EQ(lines, (std::vector<std::string>{"aaa bbb", "ccc", "dddddddddd", "dd"}));
    auto box = w.painted_bounds("box");
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->size.height, 4 * 16.18f);
    EXPECT_FLOAT_EQ(box->size.width, 60);
}

TEST(Text, AShrinkingTextInARowIsMeasuredAgainForEachRoomItIsOffered) {
    // The row asks the text for its width in all the room (42 px: "aaa bbb") and then for its narrowest
    // (18 px), which lets it shrink beside the box to 35 px; answers for one room must not be given for
    // another.
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().text_size(10).flex_row().w_px(60).child("aaa bbb ccc").child(div().w_px(30));
    });
    std::vector<std::string> lines;
    for (auto* p : texts(w.window()))
        lines.push_back(p->layout->text);
    EXPECT_EQ(lines, (std::vector<std::string>{"aaa", "bbb", "ccc"}));
}

TEST(Text, ShapingTheSameRunTwiceInAFrameShapesItOnceAndTheNextFrameReusesIt) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().child("same").child("same").child("other");
    });
    size_t after_first = w.window().text_system().shaped_count();
    EXPECT_EQ(after_first, 2u);
    w.draw();
    EXPECT_EQ(w.window().text_system().shaped_count(), after_first);
}

TEST(Text, ALineLeftOutOfAFrameIsForgottenAndShapedAgainWhenItReturns) {
    WindowTextSystem ts(std::make_shared<FixedTextSystem>());
    auto shape = [&](std::string_view text) {
        ts.shape_line(text, 10, {TextRun{text.size(), Font{}, rgb(0), std::nullopt, std::nullopt}});
    };
    shape("a");
    shape("b");
    ts.finish_frame();
    shape("a");
    ts.finish_frame();
    EXPECT_EQ(ts.shaped_count(), 2u);
    shape("a"); // kept: the frame before used it
    shape("b"); // forgotten: the frame before did not
    EXPECT_EQ(ts.shaped_count(), 3u);
}

// One glyph a character, and each maximal ill-formed subpart of the bytes is one U+FFFD (1 em wide here):
// a broken sequence never swallows the character after it.
TEST(FixedTextSystem, EveryCharacterAndEveryIllFormedSubpartIsOneGlyph) {
    struct Case {
        std::string text;
        std::vector<size_t> starts;
        float width;
    };
    const Case cases[] = {
        {"a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80", {0, 1, 3, 6}, 32}, // a é 日 😀
        {"\xc3\x41", {0, 1}, 16},                                    // C3 41: U+FFFD, A
        {"\xe3\x81\x41", {0, 2}, 16},                                // a three-byte character cut short, A
        {"\xf0\x9f\x98", {0}, 10},                                   // cut short by the end of the text
        {"\xed\xa0\x80\x61", {0, 1, 2, 3}, 36},                      // a surrogate's bytes, one by one, a
        {"\x80\x61\xc0\xaf", {0, 1, 2, 3}, 36}, // a lone trail byte, a, an overlong slash
    };
    FixedTextSystem fixed;
    for (const Case& c : cases) {
        const FontRun runs[] = {{c.text.size(), Font{}}};
        const LineLayout line = fixed.layout_line(c.text, 10, runs);
        std::vector<size_t> starts;
        for (const auto& g : line.glyphs())
            starts.push_back(g.index);
        EXPECT_EQ(starts, c.starts) << c.text;
        EXPECT_FLOAT_EQ(line.width, c.width) << c.text;
    }
}

TEST(UniformList, BuildsOnlyTheRowsInViewOfAMillionItems) {
    TestAppContext cx;
    std::vector<std::pair<size_t, size_t>> ranges;
    auto w = open_view(cx, [&](Window&, Context<TestView>&) -> AnyElement {
        return div().size_full().child(
            uniform_list("rows", 1'000'000, [&](size_t start, size_t end, Window&, App&) {
                ranges.push_back({start, end});
                std::vector<AnyElement> rows;
                for (size_t i = start; i < end; ++i)
                    rows.push_back(
                        div().h_px(24).debug_selector("row " + std::to_string(i)).child(std::to_string(i)));
                return rows;
            }).size_full());
    });
    // 300 px of 24-px rows: 13 rows touch the view.
    size_t built = 0;
    for (auto [s, e] : ranges)
        built += e - s;
    EXPECT_EQ(built, 13u);
    EXPECT_EQ(w.painted_bounds("row 12"), (Bounds{{0, 288}, {400, 24}}));
    EXPECT_FALSE(w.painted_bounds("row 13"));

    ranges.clear();
    w.simulate_scroll({10, 10}, {ScrollDelta::Unit::Pixels, {0, -24 * 1000 - 12}});
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.front().first, 1000u);
    EXPECT_EQ(w.painted_bounds("row 1000"), (Bounds{{0, -12}, {400, 24}}));
    EXPECT_FALSE(w.painted_bounds("row 999"));

    // Scrolled far past the end: the last rows stay in view.
    w.simulate_scroll({10, 10}, {ScrollDelta::Unit::Lines, {0, -1e9f}});
    EXPECT_EQ(w.painted_bounds("row 999999"), (Bounds{{0, 276}, {400, 24}}));
}

TEST(Canvas, PaintsQuadsPathsAndTextRunsWithBackgroundsAndUnderlinesInsideItsClip) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().size_full().child(
            canvas([](Bounds b, Window& w, App&) {
                w.push_content_mask({{b.left(), b.top()}, {100, 100}});
                w.paint_quad(fill({{10, 10}, {20, 20}}, rgb(0xff0000)));
                w.paint_quad(fill({{200, 200}, {20, 20}}, rgb(0x00ff00))); // clipped away
                PathBuilder path(1);
                path.move_to({0, 20});
                path.line_to({20, 0});
                w.paint_path(std::move(path).build(rgb(0x0000ff)));
                std::vector<TextRun> runs{
                    {2, Font{}, rgb(0x000000), rgb(0xffff00), std::nullopt},
                    {2, Font{}, rgb(0x000000), std::nullopt, Underline{1, std::nullopt}}};
                ShapedLine line = w.text_system().shape_line("abcd", 10, runs);
                line.paint_background({0, 50}, 17, w);
                line.paint({0, 50}, 17, w);
                w.pop_content_mask();
            }).size_full());
    });
    std::vector<Bounds> quads;
    int paths = 0, lines = 0;
    for (const auto& p : w.window().scene().primitives) {
        if (auto* q = std::get_if<Quad>(&p)) {
            quads.push_back(q->bounds);
            EXPECT_EQ(q->mask, (Bounds{{0, 0}, {100, 100}}));
        }
        paths += std::holds_alternative<StrokedPath>(p);
        lines += std::holds_alternative<TextPrimitive>(p);
    }
    // The red quad, the background of "ab" (12 px, full line height) and the underline of "cd".
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0], (Bounds{{10, 10}, {20, 20}}));
    EXPECT_EQ(quads[1], (Bounds{{0, 50}, {12, 17}}));
    EXPECT_FLOAT_EQ(quads[2].origin.x, 12);
    EXPECT_FLOAT_EQ(quads[2].size.width, 12);
    EXPECT_EQ(paths, 1);
    EXPECT_EQ(lines, 1);
}

TEST(Svg, IsTintedWithTheTextColourAndImagesKeepTheirAsset) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div()
            .flex_row()
            .text_color(rgb(0x123456))
            .child(svg("icons/dismiss.svg").size_px(18))
            .child(img("images/logo.png").size_px(22));
    });
    const MonochromeSprite* icon = nullptr;
    const ImageSprite* image = nullptr;
    for (const auto& p : w.window().scene().primitives) {
        if (auto* s = std::get_if<MonochromeSprite>(&p))
            icon = s;
        if (auto* i = std::get_if<ImageSprite>(&p))
            image = i;
    }
    ASSERT_TRUE(icon && image);
    EXPECT_EQ(icon->asset, "icons/dismiss.svg");
    EXPECT_EQ(icon->color, rgb(0x123456));
    EXPECT_EQ(icon->bounds, (Bounds{{0, 0}, {18, 18}}));
    EXPECT_EQ(image->bounds, (Bounds{{18, 0}, {22, 22}}));
}

TEST(Overflow, AScrollingRowMovesItsContentWithTheWheel) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div().w_px(100).h_px(20).id("bar").flex_row().overflow_x_scroll().child(
            div().flex_none().w_px(250).h_px(20).debug_selector("content"));
    });
    w.simulate_scroll({50, 10}, {ScrollDelta::Unit::Pixels, {0, -40}});
    EXPECT_EQ(w.painted_bounds("content"), (Bounds{{-40, 0}, {250, 20}}));
    w.simulate_scroll({50, 10}, {ScrollDelta::Unit::Pixels, {0, -1000}});
    EXPECT_EQ(w.painted_bounds("content"), (Bounds{{-150, 0}, {250, 20}}));
}

TEST(Color, HslaConversionRoundTrips) {
    Hsla c = to_hsla(rgb(0xe37d80));
    EXPECT_NEAR(c.h, 358.2f / 360, 1e-3);
    EXPECT_NEAR(c.l, (0xe3 + 0x7d) / 2.0f / 255, 1e-5);
    Rgba back = c.to_rgba();
    EXPECT_NEAR(back.r, 0xe3 / 255.0f, 1e-5);
    EXPECT_NEAR(back.g, 0x7d / 255.0f, 1e-5);
    EXPECT_NEAR(back.b, 0x80 / 255.0f, 1e-5);
    EXPECT_EQ(to_hsla(rgb(0x808080)).s, 0);
}

TEST(LineLayout, PositionQueriesOfAShapedLine) {
    LineLayout line;
    line.text = "abc";
    line.set_glyphs({{0, 0}, {8, 1}, {16, 2}});
    line.width = 24;
    EXPECT_FLOAT_EQ(line.x_for_index(1), 8);
    EXPECT_FLOAT_EQ(line.x_for_index(3), 24);
    // Exactly in the middle of a glyph: the boundary before it.
    EXPECT_EQ(line.closest_index_for_x(12), 1u);
    EXPECT_EQ(line.closest_index_for_x(12.5f), 2u);
    EXPECT_EQ(line.closest_index_for_x(-5), 0u);
    EXPECT_EQ(line.closest_index_for_x(20), 3u);
    EXPECT_EQ(line.index_for_x(15.9f), 1u);
    EXPECT_FALSE(line.index_for_x(24));
    // A not-a-number lies beyond the end of the line in the total order of floats.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(line.index_for_x(nan));
    LineLayout one;
    one.text = "x";
    one.set_glyphs({{0, 0}});
    one.width = 10;
    EXPECT_EQ(one.closest_index_for_x(6), 1u);
    EXPECT_EQ(one.closest_index_for_x(4), 0u);
    EXPECT_EQ(one.closest_index_for_x(nan), 1u);
}

TEST(Div, WhenAppliesItsChangeOnlyUnderTheCondition) {
    TestAppContext cx;
    auto w = open_view(cx, [](Window&, Context<TestView>&) -> AnyElement {
        return div()
            .flex_row()
            .child(div().size_px(10).when(true, [](Div& d) { std::move(d).bg(rgb(0xaa0000)); }))
            .child(div().size_px(10).when(false, [](Div& d) { std::move(d).bg(rgb(0x00aa00)); }));
    });
    std::vector<Rgba> fills;
    for (const auto& p : w.window().scene().primitives)
        if (auto* q = std::get_if<Quad>(&p))
            fills.push_back(q->background);
    EXPECT_EQ(fills, (std::vector<Rgba>{rgb(0xaa0000)}));
}
