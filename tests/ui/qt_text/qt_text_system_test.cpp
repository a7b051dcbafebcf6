#include "ui/qt_text/qt_text_system.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace tavlo::ui;

namespace {

QtTextSystem& qt() {
    // No display is needed, whatever the machine has.
    static bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
    static QtTextSystem system;
    (void)offscreen;
    return system;
}

} // namespace

TEST(QtTextSystem, WindowsFamiliesAreFollowedByTheirInstalledStandIns) {
    EXPECT_EQ(QtTextSystem::family_list(Font{"Consolas", {"Malgun Gothic"}}),
              (std::vector<std::string>{"Consolas", "DejaVu Sans Mono", "Malgun Gothic", "Noto Sans CJK KR",
                                        "DejaVu Sans"}));
}

TEST(QtTextSystem, MeasuresTheDigitZeroOfTheMonospaceFallback) {
    auto w = qt().advance(Font{"Consolas", {}}, 13, U'0');
    ASSERT_TRUE(w);
    EXPECT_GT(*w, 6.0f);
    EXPECT_LT(*w, 9.0f);
    // Monospaced: a wide letter and a narrow one advance alike.
    EXPECT_FLOAT_EQ(*qt().advance(Font{"Consolas", {}}, 13, U'W'),
                    *qt().advance(Font{"Consolas", {}}, 13, U'i'));
}

TEST(QtTextSystem, ShapesRunsIntoGlyphsWithByteIndicesAndGrowingPositions) {
    std::string text = "a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80z"; // a é 日 😀 z
    FontRun runs[] = {{3, Font{"Consolas", {}}}, {text.size() - 3, Font{"Yu Gothic UI", {}}}};
    LineLayout line = qt().layout_line(text, 13, runs);
    ASSERT_EQ(line.glyphs().size(), 5u);
    size_t expected_index[] = {0, 1, 3, 6, 10};
    for (size_t k = 0; k < line.glyphs().size(); ++k) {
        EXPECT_EQ(line.glyphs()[k].index, expected_index[k]);
        if (k > 0) {
            EXPECT_GT(line.glyphs()[k].x, line.glyphs()[k - 1].x) << k;
        }
    }
    EXPECT_FLOAT_EQ(line.glyphs()[0].x, 0);
    EXPECT_GT(line.width, line.glyphs().back().x);
    EXPECT_GT(line.ascent, 0);
    // The ideograph is wider than the Latin letters.
    EXPECT_GT(line.glyphs()[3].x - line.glyphs()[2].x, line.glyphs()[1].x - line.glyphs()[0].x);
}

TEST(QtTextSystem, IllFormedBytesArePlacedLikeTheReplacementCharacterTheyStandFor) {
    // Qt places the glyphs, our decoding names their bytes: both must read E3 81 as one U+FFFD.
    const std::string broken = "\xe3\x81\x41\xc3\x42";               // U+FFFD A U+FFFD B
    const std::string replaced = "\xef\xbf\xbd\x41\xef\xbf\xbd\x42"; // the same, well-formed
    const FontRun b[] = {{broken.size(), Font{"Consolas", {}}}};
    const FontRun r[] = {{replaced.size(), Font{"Consolas", {}}}};
    const LineLayout line = qt().layout_line(broken, 13, b);
    const LineLayout same = qt().layout_line(replaced, 13, r);
    ASSERT_EQ(line.glyphs().size(), 4u);
    ASSERT_EQ(same.glyphs().size(), 4u);
    const size_t expected_index[] = {0, 2, 3, 4};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(line.glyphs()[k].index, expected_index[k]);
        EXPECT_FLOAT_EQ(line.glyphs()[k].x, same.glyphs()[k].x) << k;
    }
    EXPECT_FLOAT_EQ(line.width, same.width);
}

TEST(QtTextSystem, ABoldRunIsWiderThanTheSameTextInRegularWeight) {
    Font regular{"Yu Gothic UI", {}}, bold{"Yu Gothic UI", {}, 700};
    FontRun r[] = {{6, regular}}, b[] = {{6, bold}};
    EXPECT_GT(qt().layout_line("Wwwwww", 14, b).width, qt().layout_line("Wwwwww", 14, r).width);
}

TEST(QtTextSystem, PositionsAskedOneAtATimeEqualThoseOfTheWholeLine) {
    // A line's glyph positions are placed only when asked for: one x for a run's edge, or all of them for
    // hit tests. Both ways must give the same floats, also where UTF-8 and UTF-16 offsets part and where
    // the visual order is not the logical one.
    const std::string lines[] = {
        "",
        "plain ascii",
        "x\ty\t\tz",
        "a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80z",                                          // a é 日 😀 z
        "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7 family", // a ZWJ sequence
        "e\xcc\x81\xcc\x82 marks",                          // stacked combining marks
        "abc \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 def", // Arabic inside Latin
        "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 123",             // Hebrew first, then digits
        "office ffi fl",
        "\xe3\x81\x41\xc3\x42\x80", // ill-formed bytes
        "\xf0\x9f\x98",             // cut short at the end
    };
    const Font mono{"Consolas", {}};
    const Font bold{"Yu Gothic UI", {}, 700};
    for (const std::string& text : lines) {
        const size_t half = text.size() / 2;
        const std::vector<FontRun> run_sets[] = {
            {{text.size(), mono}},
            {{half, mono}, {text.size() - half, bold}},
        };
        for (const auto& runs : run_sets) {
            const LineLayout whole = qt().layout_line(text, 13, runs);
            const std::vector<ShapedGlyph> glyphs = whole.glyphs();
            LineLayout lazy = qt().layout_line(text, 13, runs);
            const LineLayout copy = lazy;
            for (size_t i = 0; i <= text.size() + 1; ++i)
                EXPECT_EQ(lazy.x_for_index(i), whole.x_for_index(i)) << text << " at " << i;
            ASSERT_EQ(copy.glyphs().size(), glyphs.size()) << text;
            for (size_t k = 0; k < glyphs.size(); ++k) {
                EXPECT_EQ(copy.glyphs()[k].index, glyphs[k].index) << text << " glyph " << k;
                EXPECT_EQ(copy.glyphs()[k].x, glyphs[k].x) << text << " glyph " << k;
                EXPECT_EQ(lazy.glyphs()[k].x, glyphs[k].x) << text << " glyph " << k;
            }
            EXPECT_EQ(lazy.width, whole.width) << text;
        }
    }
}
