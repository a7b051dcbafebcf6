/*
 * Gives an element chainable style setters through CRTP. The element type passes itself as Self,
 * and each setter edits the protected m_style and returns the element as Self&&, so one builder
 * expression moves the element along instead of copying it. Every setter is &&-qualified, so it
 * can be called only on a temporary or a moved element. Setters write fields in call order, so a
 * later call overwrites an earlier one: text_ellipsis after whitespace_nowrap leaves wrap false
 * and ellipsis true.
 */
#pragma once

#include "ui/style.hpp"

#include <functional>
#include <utility>

namespace tavlo::ui {

// The style builders that every styled element shares. Each returns the element itself, so that an
// element is written as one expression: div().flex_row().gap(8).bg(colour).child(…).
template <class Self> class Styled {
public:
// Each use expands to a member function "name params &&" that binds s to m_style, runs body, and
// returns *this cast to Self&&. A body that sets several fields is wrapped in parentheses and
// joined by commas, so the preprocessor sees one argument and the statement becomes one comma
// expression. Parameter lists are parenthesised for the same reason and pasted straight after the
// name.
#define TAVLO_STYLE(name, params, body)                                                                      \
    Self&& name params&& {                                                                                   \
        Style& s = m_style;                                                                                  \
        body;                                                                                                \
        return std::move(static_cast<Self&>(*this));                                                         \
    }

    // This setter reaches any field that has no builder of its own: f gets the style by reference
    // and may change anything, for example s.align_self = Align::End.
    TAVLO_STYLE(style, (const std::function<void(Style&)>& f), f(s))

    TAVLO_STYLE(flex, (), s.display = Display::Flex)
    TAVLO_STYLE(flex_row, (), (s.display = Display::Flex, s.direction = FlexDirection::Row))
    TAVLO_STYLE(flex_col, (), (s.display = Display::Flex, s.direction = FlexDirection::Column))
    TAVLO_STYLE(hidden, (), s.display = Display::None)
    // Takes the remaining space: grow 1, shrink 1, basis 0.
    TAVLO_STYLE(flex_1, (), (s.grow = 1, s.shrink = 1, s.basis = Length::px(0)))
    // Keeps its natural size: neither grows nor shrinks.
    TAVLO_STYLE(flex_none, (), (s.grow = 0, s.shrink = 0))
    TAVLO_STYLE(flex_grow, (float g = 1), s.grow = g)
    TAVLO_STYLE(flex_shrink, (float f = 1), s.shrink = f)
    TAVLO_STYLE(flex_basis, (Length l), s.basis = l)

    TAVLO_STYLE(w, (Length l), s.size.width = l)
    TAVLO_STYLE(h, (Length l), s.size.height = l)
    TAVLO_STYLE(w_px, (float v), s.size.width = Length::px(v))
    TAVLO_STYLE(h_px, (float v), s.size.height = Length::px(v))
    TAVLO_STYLE(size_px, (float v), (s.size.width = Length::px(v), s.size.height = Length::px(v)))
    TAVLO_STYLE(w_full, (), s.size.width = Length::full())
    TAVLO_STYLE(h_full, (), s.size.height = Length::full())
    TAVLO_STYLE(size_full, (), (s.size.width = Length::full(), s.size.height = Length::full()))
    TAVLO_STYLE(min_w, (Length l), s.min_size.width = l)
    TAVLO_STYLE(min_h, (Length l), s.min_size.height = l)
    TAVLO_STYLE(min_w_0, (), s.min_size.width = Length::px(0))
    TAVLO_STYLE(min_h_0, (), s.min_size.height = Length::px(0))
    TAVLO_STYLE(max_w, (Length l), s.max_size.width = l)
    TAVLO_STYLE(max_h, (Length l), s.max_size.height = l)

    TAVLO_STYLE(p, (float v), s.padding = Edges<float>::all(v))
    TAVLO_STYLE(px, (float v), (s.padding.left = v, s.padding.right = v))
    TAVLO_STYLE(py, (float v), (s.padding.top = v, s.padding.bottom = v))
    TAVLO_STYLE(pl, (float v), s.padding.left = v)
    TAVLO_STYLE(pr, (float v), s.padding.right = v)
    TAVLO_STYLE(pt, (float v), s.padding.top = v)
    TAVLO_STYLE(pb, (float v), s.padding.bottom = v)
    TAVLO_STYLE(m, (float v), s.margin = Edges<float>::all(v))
    TAVLO_STYLE(ml, (float v), s.margin.left = v)
    TAVLO_STYLE(mr, (float v), s.margin.right = v)
    TAVLO_STYLE(mt, (float v), s.margin.top = v)
    TAVLO_STYLE(mb, (float v), s.margin.bottom = v)
    TAVLO_STYLE(gap, (float v), (s.gap.width = v, s.gap.height = v))

    TAVLO_STYLE(items_start, (), s.align_items = Align::Start)
    TAVLO_STYLE(items_center, (), s.align_items = Align::Center)
    TAVLO_STYLE(items_end, (), s.align_items = Align::End)
    TAVLO_STYLE(self_center, (), s.align_self = Align::Center)
    TAVLO_STYLE(justify_start, (), s.justify = Justify::Start)
    TAVLO_STYLE(justify_center, (), s.justify = Justify::Center)
    TAVLO_STYLE(justify_end, (), s.justify = Justify::End)
    TAVLO_STYLE(justify_between, (), s.justify = Justify::SpaceBetween)
    TAVLO_STYLE(justify_around, (), s.justify = Justify::SpaceAround)

    TAVLO_STYLE(relative, (), s.position = Position::Relative)
    TAVLO_STYLE(absolute, (), s.position = Position::Absolute)
    TAVLO_STYLE(top, (Length l), s.inset.top = l)
    TAVLO_STYLE(right, (Length l), s.inset.right = l)
    TAVLO_STYLE(bottom, (Length l), s.inset.bottom = l)
    TAVLO_STYLE(left, (Length l), s.inset.left = l)

    TAVLO_STYLE(overflow_hidden, (), (s.overflow_x = Overflow::Hidden, s.overflow_y = Overflow::Hidden))
    TAVLO_STYLE(overflow_x_hidden, (), s.overflow_x = Overflow::Hidden)
    TAVLO_STYLE(overflow_y_hidden, (), s.overflow_y = Overflow::Hidden)
    TAVLO_STYLE(overflow_x_scroll, (), s.overflow_x = Overflow::Scroll)
    TAVLO_STYLE(overflow_y_scroll, (), s.overflow_y = Overflow::Scroll)

    TAVLO_STYLE(bg, (Rgba c), s.background = c)
    TAVLO_STYLE(border, (float width), s.border_widths = Edges<float>::all(width))
    TAVLO_STYLE(border_t, (float width), s.border_widths.top = width)
    TAVLO_STYLE(border_b, (float width), s.border_widths.bottom = width)
    TAVLO_STYLE(border_color, (Rgba c), s.border_color = c)
    TAVLO_STYLE(rounded, (float r), s.corner_radii = Corners::all(r))
    TAVLO_STYLE(cursor, (CursorStyle c), s.cursor = c)

    TAVLO_STYLE(text_color, (Rgba c), s.text.color = c)
    TAVLO_STYLE(text_size, (float v), s.text.font_size = v)
    TAVLO_STYLE(line_height, (float v), s.text.line_height = v)
    TAVLO_STYLE(font_family, (std::string f), s.text.font_family = std::move(f))
    TAVLO_STYLE(font_fallbacks, (std::vector<std::string> f), s.text.font_fallbacks = std::move(f))
    TAVLO_STYLE(font_weight, (std::uint16_t w), s.text.font_weight = w)
    TAVLO_STYLE(whitespace_nowrap, (), s.text.wrap = false)
    // One line, cut with "…" where it does not fit.
    TAVLO_STYLE(text_ellipsis, (), (s.text.wrap = false, s.text.ellipsis = true))

#undef TAVLO_STYLE

protected:
    // The style is protected so that the deriving element can read what its builders set; it
    // starts as a default Style.
    Style m_style;
};

} // namespace tavlo::ui
