/*
 * Plain value types for layout and painting: points and sizes in logical pixels, boxes built from
 * an origin and a size, and per-side and per-corner values. Bounds derives its edges from origin
 * and size, and answers containment, overlap and intersection questions from those edges.
 */
#pragma once

#include <algorithm>

namespace tavlo::ui {

// Logical pixels of a window's content area; y grows downwards.
struct Point {
    float x = 0;
    float y = 0;

    friend bool operator==(Point, Point) = default;
    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
    float width = 0;
    float height = 0;

    friend bool operator==(Size, Size) = default;
};

struct Bounds {
    Point origin;
    Size size;

    float left() const { return origin.x; }
    float top() const { return origin.y; }
    float right() const { return origin.x + size.width; }
    float bottom() const { return origin.y + size.height; }
    Point center() const { return {origin.x + size.width * 0.5f, origin.y + size.height * 0.5f}; }
    // Negative, zero and NaN sizes all count as empty, because the test asks that both sides be
    // positive rather than that either be zero.
    bool is_empty() const { return !(size.width > 0 && size.height > 0); }

    // Half-open, so that two boxes that share an edge never both contain a point on it.
    bool contains(Point p) const { return p.x >= left() && p.x < right() && p.y >= top() && p.y < bottom(); }

    bool intersects(const Bounds& other) const {
        // Strict comparisons, so boxes that only touch, such as one ending at x=10 and one
        // starting at x=10, do not intersect.
        return left() < other.right() && other.left() < right() && top() < other.bottom() &&
               other.top() < bottom();
    }

    Bounds intersect(const Bounds& other) const {
        float l = std::max(left(), other.left());
        float t = std::max(top(), other.top());
        float r = std::min(right(), other.right());
        float b = std::min(bottom(), other.bottom());
        // Without overlap the result is a zero-sized box at the clamped corner: {(0,0),5x5} with
        // {(10,10),5x5} gives origin (10,10) and size 0x0.
        return {{l, t}, {std::max(0.0f, r - l), std::max(0.0f, b - t)}};
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

template <class T> struct Edges {
    // Order is top, right, bottom, left, which all() and brace initialisation follow.
    T top{};
    T right{};
    T bottom{};
    T left{};

    static Edges all(T v) { return {v, v, v, v}; }
    friend bool operator==(const Edges&, const Edges&) = default;
};

struct Corners {
    float top_left = 0;
    float top_right = 0;
    float bottom_right = 0;
    float bottom_left = 0;

    static Corners all(float r) { return {r, r, r, r}; }
    friend bool operator==(const Corners&, const Corners&) = default;
};

} // namespace tavlo::ui
