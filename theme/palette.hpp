/*
 * Declares one theme's colour set and the lookup that picks it by the dark flag.
 */
#pragma once

#include <cstdint>

namespace tavlo::theme {

// The interface colours of one theme, packed 0xRRGGBB.
struct Palette {
    std::uint32_t brand;
    std::uint32_t on_brand;
    std::uint32_t accent;
    std::uint32_t accent_pressed;
    std::uint32_t selected_bg;
    std::uint32_t hover_bg;
    std::uint32_t pressed_bg;
    std::uint32_t background;
    std::uint32_t surface;
    std::uint32_t surface_alt;
    std::uint32_t border;
    std::uint32_t border_strong;
    std::uint32_t text;
    std::uint32_t text_muted;
    std::uint32_t text_disabled;
    std::uint32_t warning;

    // Defaulted equality compares all sixteen fields, so two palettes are equal only when every
    // colour matches.
    friend bool operator==(const Palette&, const Palette&) = default;
};

Palette palette(bool dark);

} // namespace tavlo::theme
