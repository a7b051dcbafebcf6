#pragma once

#include "ui/color.hpp"

namespace tavlo::theme {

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

DiffColors diff_colors(bool dark);

} // namespace tavlo::theme
