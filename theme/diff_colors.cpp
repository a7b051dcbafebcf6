/*
 * Builds a theme's diff colours from one base colour per kind, varying only opacity: faint for
 * line backgrounds, stronger for spans and opaque for marks. The filler is fixed per theme.
 */
#include "theme/diff_colors.hpp"

#include <cstdint>

namespace tavlo::theme {

namespace {

// Converts to HSL and replaces only the alpha, keeping hue, saturation and lightness.
ui::Hsla base(std::uint32_t rgb, float alpha) {
    ui::Hsla c = ui::to_hsla(ui::rgb(rgb));
    c.a = alpha;
    return c;
}

} // namespace

DiffColors diff_colors(bool dark) {
    std::uint32_t red = dark ? 0xe37d80 : 0xd13438;
    std::uint32_t green = dark ? 0x9fd89f : 0x107c10;
    std::uint32_t amber = dark ? 0xefb839 : 0xeaa300;
    // The neutral filler, stored as hue, saturation and lightness: #2e2d33 and #f1eff7.
    ui::Hsla neutral = dark ? ui::Hsla{250.0f / 360, 0.0625f, 48.0f / 255, 1}
                            : ui::Hsla{255.0f / 360, 1.0f / 3, 243.0f / 255, 1};
    return DiffColors{
        .removed_line = base(red, 0.14f),
        .removed_span = base(red, 0.42f),
        .added_line = base(green, 0.14f),
        .added_span = base(green, 0.42f),
        .changed_line = base(amber, 0.14f),
        .removed_mark = base(red, 1),
        .added_mark = base(green, 1),
        .changed_mark = base(amber, 1),
        .filler = neutral,
    };
}

} // namespace tavlo::theme
