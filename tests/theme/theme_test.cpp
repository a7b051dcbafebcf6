/*
 * Tests the theme helpers. The dark-theme flag kept on the app reads false until it is set, and
 * callers pass it to palette() to pick a palette. Some palette and diff-colour entries are pinned
 * to exact values or to other entries. Diff colours take a base colour's hue, saturation and
 * lightness and set their own alpha.
 */
#include "theme/dark_theme.hpp"
#include "theme/diff_colors.hpp"
#include "theme/palette.hpp"
#include "ui/test/test_platform.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace tavlo;
using namespace tavlo::ui;
using tavlo::ui::test::TestAppContext;

TEST(Theme, NeverSetIsLightAndTheFlagSelectsThePalette) {
    TestAppContext cx;
    EXPECT_FALSE(theme::dark_theme(cx.app()));
    EXPECT_EQ(theme::palette(theme::dark_theme(cx.app())).background, 0xffffffu);
    theme::set_dark_theme(cx.app(), true);
    EXPECT_TRUE(theme::dark_theme(cx.app()));
    EXPECT_EQ(theme::palette(true).background, 0x0e0c12u);
}

TEST(Theme, PaletteEntriesThatShareValues) {
    EXPECT_EQ(theme::palette(true).text, 0xf1eff7u);
    EXPECT_EQ(theme::palette(true).hover_bg, theme::palette(true).surface_alt);
    Rgba dark_filler = theme::diff_colors(true).filler.to_rgba();
    Rgba light_filler = theme::diff_colors(false).filler.to_rgba();
    // Colour channels get a 1e-4 tolerance because the filler goes through an HSLA-to-RGBA
    // conversion, but alpha must match exactly.
    auto near = [](Rgba a, Rgba b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               a.a == b.a;
    };
    EXPECT_TRUE(near(dark_filler, rgb(theme::palette(true).hover_bg)));
    // The light filler is checked against the dark palette's text colour, not the light one's.
    EXPECT_TRUE(near(light_filler, rgb(theme::palette(true).text)));
}

TEST(Theme, DiffColoursTakeTheBaseHueWithTheirOwnAlpha) {
    theme::DiffColors dark = theme::diff_colors(true);
    Hsla red = to_hsla(rgb(0xe37d80));
    // Hue, saturation and lightness are compared with exact float equality, so they match only if
    // diff_colors produces the same values as to_hsla of this colour.
    EXPECT_EQ(dark.removed_line.h, red.h);
    EXPECT_EQ(dark.removed_line.s, red.s);
    EXPECT_EQ(dark.removed_line.l, red.l);
    EXPECT_FLOAT_EQ(dark.removed_line.a, 0.14f);
    EXPECT_FLOAT_EQ(dark.removed_span.a, 0.42f);
    EXPECT_FLOAT_EQ(dark.removed_mark.a, 1);
    EXPECT_FLOAT_EQ(dark.filler.a, 1);
    theme::DiffColors light = theme::diff_colors(false);
    EXPECT_EQ(light.added_line.h, to_hsla(rgb(0x107c10)).h);
    EXPECT_EQ(light.changed_mark.l, to_hsla(rgb(0xeaa300)).l);
}
