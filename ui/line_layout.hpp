#pragma once

#include "ui/font.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

struct ShapedGlyph {
    float x = 0;      // left edge, from the start of the line
    size_t index = 0; // byte index of the glyph's first character in the line's text
};

// Glyph positions that a text system works out only when they are asked for. Most lines are only
// painted, which needs their width and at most the x of a few run edges, while placing every glyph
// costs more than shaping the line.
class GlyphPositions {
public:
    virtual ~GlyphPositions() = default;

    // Every glyph of the line with this text, in logical order.
    virtual std::vector<ShapedGlyph> all(std::string_view text) = 0;

    // The x of the first glyph at or after byte index i; none when there is none. The same value as the
    // matching glyph of all().
    virtual std::optional<float> x_at_or_after(std::string_view text, size_t i) = 0;
};

// One line of text as the text system shaped it, glyphs in logical order. The glyphs are either given
// at once or worked out on first use, so a line is read (and painted) on the thread that laid it out.
class LineLayout {
public:
    std::string text;
    float font_size = 0;
    float width = 0;   // as far as the glyphs reach, which may lie beyond the pen's end
    float advance = 0; // where the pen ends: the start of whatever would follow the line
    float ascent = 0;
    float descent = 0;
    std::vector<FontRun> runs;

    const std::vector<ShapedGlyph>& glyphs() const;
    void set_glyphs(std::vector<ShapedGlyph> glyphs);
    // The glyphs come from `positions` when they are first needed.
    void set_glyph_positions(std::shared_ptr<GlyphPositions> positions);
    // What the text system keeps of the line it laid out, for a painter of the same platform to draw
    // it without laying it out again; none when the glyphs were given.
    const GlyphPositions* platform_line() const { return m_positions.get(); }

    // The x of the first glyph at or after byte index i; the line width when there is none.
    float x_for_index(size_t i) const;

    // The byte index of the last glyph at or before x; none at or beyond the line's width.
    std::optional<size_t> index_for_x(float x) const;

    // The glyph boundary nearest to x: the first glyph at or after x wins when it is strictly nearer than
    // the one before it (index 0 at x 0 before the first glyph). Past the last glyph, a one-byte line
    // gives 1 beyond its middle and 0 before it, and any other line its length.
    size_t closest_index_for_x(float x) const;

private:
    mutable std::vector<ShapedGlyph> m_glyphs;
    mutable bool m_placed = true; // m_glyphs holds every glyph
    std::shared_ptr<GlyphPositions> m_positions;
};

} // namespace tavlo::ui
