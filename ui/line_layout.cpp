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

float LineLayout::x_for_index(size_t i) const {
    for (const auto& g : glyphs)
        if (g.index >= i)
            return g.x;
    return width;
}

std::optional<size_t> LineLayout::index_for_x(float x) const {
    if (!less(x, width))
        return std::nullopt;
    for (size_t k = glyphs.size(); k-- > 0;)
        if (!less(x, glyphs[k].x))
            return glyphs[k].index;
    return 0;
}

size_t LineLayout::closest_index_for_x(float x) const {
    float prev_x = 0;
    size_t prev_index = 0;
    for (const auto& g : glyphs) {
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
