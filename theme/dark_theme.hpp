#pragma once

#include "ui/app.hpp"

namespace tavlo::theme {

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

} // namespace tavlo::theme
