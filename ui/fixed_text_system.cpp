/*
 * Lays out lines with the fixed test metrics: one glyph per code point, each placed at the running
 * sum of the advances before it.
 */
#include "ui/fixed_text_system.hpp"

#include "sys/utf8.hpp"

namespace tavlo::ui {

LineLayout FixedTextSystem::layout_line(std::string_view text, float font_size,
                                        std::span<const FontRun> runs) {
    LineLayout line;
    line.text = std::string(text);
    line.font_size = font_size;
    line.ascent = font_size * 0.8f;
    line.descent = font_size * 0.2f;
    line.runs.assign(runs.begin(), runs.end());
    std::vector<ShapedGlyph> glyphs;
    float x = 0;
    for (size_t i = 0; i < text.size();) {
        // Each glyph records its x and the byte offset where its code point starts; for "aé" at
        // size 10 the glyphs sit at 0 and 6, and the width is 12.
        glyphs.push_back({x, i});
        x += advance_of(sys::next_code_point(text, i), font_size);
    }
    line.set_glyphs(std::move(glyphs));
    line.width = x;
    line.advance = x;
    return line;
}

std::optional<float> FixedTextSystem::advance(const Font& font, float font_size, char32_t ch) {
    // Only the family is checked, so fallbacks never rescue a "Missing" font.
    if (font.family == "Missing")
        return std::nullopt;
    return advance_of(ch, font_size);
}

} // namespace tavlo::ui
