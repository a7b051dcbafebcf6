/*
 * Converts colours between RGB and HSL with hue in turns, leaving alpha unchanged.
 */
#include "ui/color.hpp"

#include <algorithm>
#include <cmath>

namespace tavlo::ui {

Hsla to_hsla(const Rgba& c) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float l = (max + min) / 2;
    if (max == min)
        return {0, 0, l, c.a};
    float d = max - min;
    // Red (1,0,0): max 1, min 0, l 0.5, d 1, s = 1/(2-1-0) = 1.
    float s = l < 0.5f ? d / (max + min) : d / (2 - max - min);
    float h;
    if (max == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    else if (max == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    return {h / 6, s, l, c.a};
}

// Wraps t, which is h plus or minus a third, back into 0..1 first.
static float hue_to_channel(float p, float q, float t) {
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0f / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3)
        return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

Rgba Hsla::to_rgba() const {
    // Zero saturation is a grey with every channel at l.
    if (s == 0)
        return {l, l, l, a};
    float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    float p = 2 * l - q;
    return {hue_to_channel(p, q, h + 1.0f / 3), hue_to_channel(p, q, h), hue_to_channel(p, q, h - 1.0f / 3),
            a};
}

} // namespace tavlo::ui
