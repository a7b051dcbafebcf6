#pragma once

#include <cstdint>

namespace tavlo::ui {

// Straight (not premultiplied) colour with channels in 0..1.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Rgba with_alpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Hue in turns (0..1), saturation, lightness and alpha in 0..1.
struct Hsla {
    float h = 0;
    float s = 0;
    float l = 0;
    float a = 0;

    Rgba to_rgba() const;
    friend bool operator==(const Hsla&, const Hsla&) = default;
};

// An opaque colour from a packed 0xRRGGBB value.
constexpr Rgba rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, 1.0f};
}

Hsla to_hsla(const Rgba& c);

} // namespace tavlo::ui
