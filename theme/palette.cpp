/*
 * Holds the two fixed palettes as compile-time constants, and palette() picks one by the dark
 * flag.
 */
#include "theme/palette.hpp"

namespace tavlo::theme {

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

} // namespace

// Returns a copy, so a caller can keep or alter it without touching the constants; false gives the
// light palette.
Palette palette(bool dark) {
    return dark ? dark_palette : light_palette;
}

} // namespace tavlo::theme
