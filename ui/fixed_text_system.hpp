#pragma once

#include "ui/text_system.hpp"

namespace tavlo::ui {

// Metrics without fonts, for tests: every character below U+1100 advances 0.6 em and every other
// character 1 em; one glyph per character; ascent 0.8 em, descent 0.2 em. A font whose family is
// "Missing" has no glyphs at all, so that tests can see a failed measurement.
class FixedTextSystem : public TextSystem {
public:
    LineLayout layout_line(std::string_view text, float font_size, std::span<const FontRun> runs) override;
    std::optional<float> advance(const Font& font, float font_size, char32_t ch) override;
    float ascent(const Font&, float font_size) override { return font_size * 0.8f; }
    float descent(const Font&, float font_size) override { return font_size * 0.2f; }

    static float advance_of(char32_t ch, float font_size) {
        return ch < 0x1100 ? font_size * 0.6f : font_size;
    }
};

} // namespace tavlo::ui
