/*
 * Defines an element whose drawing is left entirely to a callback, styled through Styled like
 * other elements.
 */
#pragma once

#include "ui/element.hpp"
#include "ui/styled.hpp"

#include <functional>

namespace tavlo::ui {

// An element that paints itself with a callback, given its bounds.
class Canvas : public Element, public Styled<Canvas> {
public:
    using PaintFn = std::function<void(Bounds bounds, Window& window, App& app)>;

    explicit Canvas(PaintFn paint)
        : m_paint(std::move(paint)) {}

    LayoutId request_layout(Window& window, App& app) override;
    // Nothing to place before painting: the callback receives final bounds in paint.
    void prepaint(Bounds, Window&, App&) override {}
    // The callback runs every paint, with the bounds layout assigned.
    void paint(Bounds bounds, Window& window, App& app) override { m_paint(bounds, window, app); }

private:
    PaintFn m_paint;
};

inline Canvas canvas(Canvas::PaintFn paint) {
    return Canvas(std::move(paint));
}

} // namespace tavlo::ui
