#pragma once

#include "ui/app.hpp"
#include "ui/color.hpp"

#include <cstdint>

namespace tavlo::app {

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

    friend bool operator==(const Palette&, const Palette&) = default;
};

// The colours that mark removed, added and changed content.
struct DiffColors {
    ui::Hsla removed_line;
    ui::Hsla removed_span;
    ui::Hsla added_line;
    ui::Hsla added_span;
    ui::Hsla changed_line;
    ui::Hsla removed_mark;
    ui::Hsla added_mark;
    ui::Hsla changed_mark;
    ui::Hsla filler;
};

// The application-wide theme flag. Never set reads as light.
struct DarkTheme {
    bool dark = false;
};

inline bool dark_theme(const ui::App& app) {
    const DarkTheme* flag = app.try_global<DarkTheme>();
    return flag && flag->dark;
}

inline void set_dark_theme(ui::App& app, bool dark) {
    app.set_global(DarkTheme{dark});
}

Palette palette(bool dark);
DiffColors diff_colors(bool dark);

} // namespace tavlo::app
