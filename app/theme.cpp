/*
 * Holds the two fixed interface palettes and derives the diff colours of a theme. palette copies
 * one of the two constant tables whole. diff_colors picks a red, a green and an amber tone for the
 * theme and turns each into HSLA through base, varying only the opacity by use; the filler is
 * given directly in HSLA.
 */
#include "app/theme.hpp"

namespace tavlo::app {

namespace {

constexpr Palette dark_palette{
    .brand = 0x190f2e,
    .on_brand = 0xeee9fe,
    .accent = 0xc3b1f7,
    .accent_pressed = 0xc3b1f7,
    .selected_bg = 0x39245f,
    .hover_bg = 0x2e2d33,
    .pressed_bg = 0x48464e,
    .background = 0x0e0c12,
    .surface = 0x1b1a20,
    .surface_alt = 0x2e2d33,
    .border = 0x48464e,
    .border_strong = 0x646269,
    .text = 0xf1eff7,
    .text_muted = 0xa5a3ab,
    .text_disabled = 0x646269,
    .warning = 0xdaa24f,
};

constexpr Palette light_palette{
    .brand = 0x2d1b4e,
    .on_brand = 0xffffff,
    .accent = 0x2d1b4e,
    .accent_pressed = 0x6648a2,
    .selected_bg = 0xeee9fe,
    .hover_bg = 0xf7f5ff,
    .pressed_bg = 0xe2e0e9,
    .background = 0xffffff,
    .surface = 0xf9f7ff,
    .surface_alt = 0xf1eff7,
    .border = 0xe2e0e9,
    .border_strong = 0xceccd5,
    .text = 0x1b1a20,
    .text_muted = 0x646269,
    .text_disabled = 0xa5a3ab,
    .warning = 0x8d5e05,
};

// Converts the packed 0xRRGGBB value through ui::rgb and ui::to_hsla, then overwrites only the
// alpha, so every use of one tone keeps the same hue, saturation and lightness.
ui::Hsla base(std::uint32_t rgb, float alpha) {
    ui::Hsla c = ui::to_hsla(ui::rgb(rgb));
    c.a = alpha;
    return c;
}

} // namespace

Palette palette(bool dark) {
    return dark ? dark_palette : light_palette;
}

DiffColors diff_colors(bool dark) {
    // Each tone has a dark and a light variant, chosen by the same flag as the palette.
    std::uint32_t red = dark ? 0xe37d80 : 0xd13438;
    std::uint32_t green = dark ? 0x9fd89f : 0x107c10;
    std::uint32_t amber = dark ? 0xefb839 : 0xeaa300;
    // The neutral filler, stored as hue, saturation and lightness: #2e2d33 and #f1eff7.
    ui::Hsla neutral = dark ? ui::Hsla{250.0f / 360, 0.0625f, 48.0f / 255, 1}
                            : ui::Hsla{255.0f / 360, 1.0f / 3, 243.0f / 255, 1};
    // Line tints (0.14) are fainter than span tints (0.42), so a changed span shows stronger over
    // its own line's tint; marks are opaque. Amber has a line tint and a mark but no span entry.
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

} // namespace tavlo::app
