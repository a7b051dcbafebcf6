#include "ui/line_layout.hpp"

#include <compare>

namespace tavlo::ui {

namespace {

// Positions compare in the total order of floats, so that a not-a-number lies beyond every glyph
// instead of failing every comparison.
bool less(float a, float b) {
    return std::strong_order(a, b) < 0;
}

} // namespace

const std::vector<ShapedGlyph>& LineLayout::glyphs() const {
    if (!m_placed) {
        m_glyphs = m_positions->all(text);
        m_placed = true;
    }
    return m_glyphs;
}

void LineLayout::set_glyphs(std::vector<ShapedGlyph> glyphs) {
    m_glyphs = std::move(glyphs);
    m_placed = true;
    m_positions.reset();
}

void LineLayout::set_glyph_positions(std::shared_ptr<GlyphPositions> positions) {
    m_glyphs.clear();
    m_placed = !positions;
    m_positions = std::move(positions);
}

float LineLayout::x_for_index(size_t i) const {
    // One position is asked for without placing every glyph: run edges while painting.
    if (!m_placed)
        return m_positions->x_at_or_after(text, i).value_or(width);
    for (const auto& g : m_glyphs)
        if (g.index >= i)
            return g.x;
    return width;
}

std::optional<size_t> LineLayout::index_for_x(float x) const {
    if (!less(x, width))
        return std::nullopt;
    const auto& all = glyphs();
    for (size_t k = all.size(); k-- > 0;)
        if (!less(x, all[k].x))
            return all[k].index;
    return 0;
}

size_t LineLayout::closest_index_for_x(float x) const {
    float prev_x = 0;
    size_t prev_index = 0;
    for (const auto& g : glyphs()) {
        if (!less(g.x, x))
            return less(g.x - x, x - prev_x) ? g.index : prev_index;
        prev_x = g.x;
        prev_index = g.index;
    }
    if (text.size() == 1)
        return less(width / 2, x) ? 1 : 0;
    return text.size();
}

} // namespace tavlo::ui
