#pragma once

#include "ui/color.hpp"
#include "ui/geometry.hpp"
#include "ui/line_layout.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tavlo::ui {

// Everything a frame paints, in painting order, for the platform to draw. Each primitive carries the
// content mask (clip rectangle) that was in force when it was painted.

struct Quad {
    Bounds bounds;
    Bounds mask;
    Rgba background;
    Rgba border_color;
    Edges<float> border_widths;
    Corners corner_radii;
};

struct ColorSpan {
    size_t start = 0;
    size_t end = 0;
    Rgba color;
};

struct TextPrimitive {
    Point origin; // left end of the baseline
    Bounds mask;
    std::shared_ptr<const LineLayout> layout;
    std::vector<ColorSpan> colors;
};

struct StrokedPath {
    std::vector<std::vector<Point>> subpaths;
    float width = 1;
    float tolerance = 0.1f;
    float miter_limit = 4;
    Bounds mask;
    Rgba color;
};

// A single-colour shape from an SVG asset, tinted.
struct MonochromeSprite {
    Bounds bounds;
    Bounds mask;
    std::string asset;
    Rgba color;
};

// A full-colour image asset, scaled to the bounds.
struct ImageSprite {
    Bounds bounds;
    Bounds mask;
    std::string asset;
};

using Primitive = std::variant<Quad, TextPrimitive, StrokedPath, MonochromeSprite, ImageSprite>;

struct Scene {
    std::vector<Primitive> primitives;

    void clear() { primitives.clear(); }
};

// Line segments to be stroked: move_to starts a subpath, line_to extends it.
class PathBuilder {
public:
    explicit PathBuilder(float width = 1)
        : m_width(width) {}

    void move_to(Point p) { m_subpaths.push_back({p}); }
    void line_to(Point p) {
        if (m_subpaths.empty())
            m_subpaths.push_back({});
        m_subpaths.back().push_back(p);
    }

    StrokedPath build(Rgba color) && {
        StrokedPath path;
        path.subpaths = std::move(m_subpaths);
        path.width = m_width;
        path.color = color;
        return path;
    }

private:
    float m_width;
    std::vector<std::vector<Point>> m_subpaths;
};

} // namespace tavlo::ui

namespace tavlo::ui {

inline Quad fill(Bounds bounds, Rgba background) {
    Quad q;
    q.bounds = bounds;
    q.background = background;
    return q;
}

} // namespace tavlo::ui
