#pragma once

// The fonts of a window's first frame, loaded ahead. The font configuration and the font files are read
// once per process, on the first text measured in each font; a start that has the time while its inputs
// load spends it here, so that the first frame does not.

#include "catalog/lang.hpp"
#include "ui/text_system.hpp"

#include <functional>

namespace tavlo::views {

// Measures a line in each size and weight of the interface font of `lang` that a first frame shows, with
// Japanese characters and two labels of `lang` so that the fonts that stand in for their glyphs are found
// too, and a line in the comparison views' font of `lang`. Reads nothing of the current language.
void load_first_fonts(ui::TextSystem& text, catalog::Lang lang);
// The same, but only while `waiting` says the start still waits for something else: once it does not,
// the first frame is better drawn at once, and it loads the fonts it shows (only those) itself.
void load_first_fonts(ui::TextSystem& text, catalog::Lang lang, const std::function<bool()>& waiting);

} // namespace tavlo::views
