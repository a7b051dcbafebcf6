#pragma once

#include "ui/color.hpp"
#include "ui/font.hpp"
#include "ui/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

// A length in a style: automatic, pixels, or a percentage of the containing box.
struct Length {
    enum class Kind : std::uint8_t { Auto, Px, Percent };
    Kind kind = Kind::Auto;
    float value = 0;

    static Length px(float v) { return {Kind::Px, v}; }
    static Length percent(float v) { return {Kind::Percent, v}; }
    static Length full() { return percent(100); }
    bool is_auto() const { return kind == Kind::Auto; }

    // Pixels, when the length is definite against the given size of the containing box.
    std::optional<float> resolve(std::optional<float> container) const {
        if (kind == Kind::Px)
            return value;
        if (kind == Kind::Percent && container)
            return *container * value / 100;
        return std::nullopt;
    }

    friend bool operator==(const Length&, const Length&) = default;
};

enum class Display : std::uint8_t { Block, Flex, None };
enum class FlexDirection : std::uint8_t { Row, Column };
enum class Align : std::uint8_t { Start, End, Center, Stretch };
enum class Justify : std::uint8_t { Start, End, Center, SpaceBetween, SpaceAround };
enum class Position : std::uint8_t { Relative, Absolute };
enum class Overflow : std::uint8_t { Visible, Hidden, Scroll };
enum class CursorStyle : std::uint8_t { Arrow, PointingHand, IBeam, ResizeLeftRight, ResizeUpDown };

// Inherited text properties; each unset field comes from the enclosing element.
struct TextStyleRefinement {
    std::optional<std::string> font_family;
    std::optional<std::vector<std::string>> font_fallbacks;
    std::optional<std::uint16_t> font_weight;
    std::optional<float> font_size;
    std::optional<float> line_height; // pixels
    std::optional<Rgba> color;
    std::optional<bool> wrap;     // false: one line
    std::optional<bool> ellipsis; // one line cut with "…" when it does not fit
};

struct TextStyle {
    std::string font_family;
    std::vector<std::string> font_fallbacks;
    std::uint16_t font_weight = 400;
    float font_size = 16;
    std::optional<float> line_height;
    Rgba color = rgb(0x000000);
    bool wrap = true;
    bool ellipsis = false;

    static constexpr float default_line_height_factor = 1.618f;

    float line_height_px() const { return line_height.value_or(font_size * default_line_height_factor); }
    Font font() const { return Font{font_family, font_fallbacks, font_weight, false}; }
    void refine(const TextStyleRefinement& r);
};

struct SizeLengths {
    Length width;
    Length height;
};

struct Style {
    Display display = Display::Block;
    FlexDirection direction = FlexDirection::Row;
    float grow = 0;
    float shrink = 1;
    Length basis;
    SizeLengths size;
    SizeLengths min_size; // automatic: a flex item does not shrink below its content
    SizeLengths max_size;
    Edges<float> padding;
    Edges<float> margin;
    Size gap; // width: between columns (in a row), height: between rows (in a column)
    Align align_items = Align::Stretch;
    std::optional<Align> align_self;
    Justify justify = Justify::Start;
    Position position = Position::Relative;
    Edges<Length> inset;
    Overflow overflow_x = Overflow::Visible;
    Overflow overflow_y = Overflow::Visible;
    Edges<float> border_widths;
    Rgba border_color;
    Corners corner_radii;
    std::optional<Rgba> background;
    TextStyleRefinement text;
    std::optional<CursorStyle> cursor;

    bool clips() const { return overflow_x != Overflow::Visible || overflow_y != Overflow::Visible; }
};

} // namespace tavlo::ui
