#pragma once

#include "ui/font.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

struct ShapedGlyph {
    float x = 0;      // left edge, from the start of the line
    size_t index = 0; // byte index of the glyph's first character in the line's text
};

// One line of text as the text system shaped it, glyphs in logical order.
struct LineLayout {
    std::string text;
    float font_size = 0;
    float width = 0;
    float ascent = 0;
    float descent = 0;
    std::vector<ShapedGlyph> glyphs;
    std::vector<FontRun> runs;

    // The x of the first glyph at or after byte index i; the line width when there is none.
    float x_for_index(size_t i) const;

    // The byte index of the last glyph at or before x; none at or beyond the line's width.
    std::optional<size_t> index_for_x(float x) const;

    // The glyph boundary nearest to x: the first glyph at or after x wins when it is strictly nearer than
    // the one before it (index 0 at x 0 before the first glyph). Past the last glyph, a one-byte line
    // gives 1 beyond its middle and 0 before it, and any other line its length.
    size_t closest_index_for_x(float x) const;
};

} // namespace tavlo::ui
