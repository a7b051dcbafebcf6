/*
 * Helpers shared by the view tests. paint_in_host opens a test window whose only content is a
 * canvas filling the window, runs the given paint callback in it, lets the context settle, and
 * returns a copy of the scene's primitives. test_palette and test_diff_colors supply fixed colours
 * that can be told apart in a scene, and diff_of builds a line diff of two strings.
 */
#pragma once

#include "engine/compare.hpp"
#include "tests/support/test_view.hpp"
#include "theme/diff_colors.hpp"
#include "theme/palette.hpp"
#include "ui/test/test_platform.hpp"
#include "ui/ui.hpp"

#include <functional>
#include <string>
#include <vector>

// What one frame draws when `paint(bounds, window)` paints the whole of a window of `size`.
template <class Paint>
std::vector<tavlo::ui::Primitive> paint_in_host(tavlo::ui::test::TestAppContext& cx, tavlo::ui::Size size,
                                                Paint paint) {
    // The canvas is sized full, so the bounds given to paint cover the whole window of size.
    auto w = open_view(
        cx,
        [paint](tavlo::ui::Window&, tavlo::ui::Context<TestView>&) {
            return tavlo::ui::AnyElement(
                tavlo::ui::canvas([paint](tavlo::ui::Bounds b, tavlo::ui::Window& w, tavlo::ui::App&) {
                    paint(b, w);
                }).size_full());
        },
        size);
    // Lets the window draw its frame before the scene is read; without this the scene could still
    // be empty.
    cx.run_until_parked();
    return w.window().scene().primitives;
}

// Distinct colours, so that a test can tell by colour which part was painted.
inline tavlo::theme::Palette test_palette() {
    // Sixteen different greys in the member order of Palette, so comparing a primitive's colour
    // with ui::rgb of one member shows which member painted it.
    return {0x101010, 0x202020, 0x303030, 0x404040, 0x505050, 0x606060, 0x707070, 0x808080,
            0x909090, 0xa0a0a0, 0xb0b0b0, 0xc0c0c0, 0xd0d0d0, 0xe0e0e0, 0xf0f0f0, 0x0f0f0f};
}

inline tavlo::theme::DiffColors test_diff_colors() {
    using tavlo::ui::Hsla;
    // Nine colours, each a different hue or lightness, so each diff colour member can be
    // recognised in a scene.
    return {Hsla{0.0f, 1, 0.5f, 1},  Hsla{0.0f, 1, 0.3f, 1},  Hsla{0.33f, 1, 0.5f, 1},
            Hsla{0.33f, 1, 0.3f, 1}, Hsla{0.15f, 1, 0.5f, 1}, Hsla{0.0f, 1, 0.2f, 1},
            Hsla{0.33f, 1, 0.2f, 1}, Hsla{0.15f, 1, 0.2f, 1}, Hsla{0.6f, 0.2f, 0.5f, 1}};
}

inline tavlo::engine::TextDiff diff_of(const char* left, const char* right) {
    // Splits each string into lines and compares them with both flags of compare_lines set to
    // false.
    return tavlo::engine::compare_lines(tavlo::engine::split_lines(left).lines,
                                        tavlo::engine::split_lines(right).lines, false, false);
}
