/*
 * Overlays a refinement on a text style. Each field the refinement sets replaces the style's value
 * whole, so a fallback list is replaced rather than merged. Each unset field keeps the style's
 * value.
 */
#include "ui/style.hpp"

namespace tavlo::ui {

void TextStyle::refine(const TextStyleRefinement& r) {
    if (r.font_family)
        font_family = *r.font_family;
    if (r.font_fallbacks)
        font_fallbacks = *r.font_fallbacks;
    if (r.font_weight)
        font_weight = *r.font_weight;
    if (r.font_size)
        font_size = *r.font_size;
    if (r.line_height)
        line_height = *r.line_height;
    if (r.color)
        color = *r.color;
    if (r.wrap)
        wrap = *r.wrap;
    if (r.ellipsis)
        ellipsis = *r.ellipsis;
}

} // namespace tavlo::ui
