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
    ASSERT_EQ(line.glyphs.size(), 5u);
    size_t expected_index[] = {0, 1, 3, 6, 10};
    for (size_t k = 0; k < line.glyphs.size(); ++k) {
        EXPECT_EQ(line.glyphs[k].index, expected_index[k]);
        if (k > 0) {
            EXPECT_GT(line.glyphs[k].x, line.glyphs[k - 1].x) << k;
        }
    }
    EXPECT_FLOAT_EQ(line.glyphs[0].x, 0);
    EXPECT_GT(line.width, line.glyphs.back().x);
    EXPECT_GT(line.ascent, 0);
    // The ideograph is wider than the Latin letters.
    EXPECT_GT(line.glyphs[3].x - line.glyphs[2].x, line.glyphs[1].x - line.glyphs[0].x);
}

TEST(QtTextSystem, IllFormedBytesArePlacedLikeTheReplacementCharacterTheyStandFor) {
    // Qt places the glyphs, our decoding names their bytes: both must read E3 81 as one U+FFFD.
    const std::string broken = "\xe3\x81\x41\xc3\x42";               // U+FFFD A U+FFFD B
    const std::string replaced = "\xef\xbf\xbd\x41\xef\xbf\xbd\x42"; // the same, well-formed
    const FontRun b[] = {{broken.size(), Font{"Consolas", {}}}};
    const FontRun r[] = {{replaced.size(), Font{"Consolas", {}}}};
    const LineLayout line = qt().layout_line(broken, 13, b);
    const LineLayout same = qt().layout_line(replaced, 13, r);
    ASSERT_EQ(line.glyphs.size(), 4u);
    ASSERT_EQ(same.glyphs.size(), 4u);
    const size_t expected_index[] = {0, 2, 3, 4};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(line.glyphs[k].index, expected_index[k]);
        EXPECT_FLOAT_EQ(line.glyphs[k].x, same.glyphs[k].x) << k;
    }
    EXPECT_FLOAT_EQ(line.width, same.width);
}

TEST(QtTextSystem, ABoldRunIsWiderThanTheSameTextInRegularWeight) {
    Font regular{"Yu Gothic UI", {}}, bold{"Yu Gothic UI", {}, 700};
    FontRun r[] = {{6, regular}}, b[] = {{6, bold}};
    EXPECT_GT(qt().layout_line("Wwwwww", 14, b).width, qt().layout_line("Wwwwww", 14, r).width);
}
