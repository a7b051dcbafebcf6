/*
 * Turns presses, drags and wheel turns on the text and hex views into new scroll positions,
 * reading the metrics the last paint stored. The position structs hold references, so handlers
 * that take them by value still write the caller's view state. A press on a track sets the drag
 * that drag_scrollbar follows until the left button is no longer held or end_scrollbar_drag runs.
 */
#include "views/scrolling.hpp"

#include <algorithm>
#include <cmath>

namespace tavlo::views {

namespace {

// Inclusive on all four edges.
bool inside(const ui::Bounds& b, ui::Point p) {
    return b.left() <= p.x && p.x <= b.right() && b.top() <= p.y && p.y <= b.bottom();
}

// The largest first row that still fills the view: 100 rows with 30 visible gives 70, and fewer
// rows than visible gives 0.
std::uint64_t last_first_row(std::uint64_t total, std::uint64_t visible) {
    return total > visible ? total - visible : 0;
}

// Centres the view on the row at the pointer's share of the track: on a track from y 100 of height
// 400, y 300 gives t 0.5, so of 1000 rows r is 500, and with 40 visible the first row is 480. The
// max with 1 keeps a zero-height track from dividing by zero.
void jump_vertical(float py, const TextViewMetrics& m, TextViewPosition& pos) {
    const float t =
        std::clamp((py - m.vertical_track.top()) / std::max(m.vertical_track.size.height, 1.0f), 0.0f, 1.0f);
    const auto r =
        static_cast<std::uint64_t>(std::floor(static_cast<double>(t) * static_cast<double>(m.total_rows)));
    const std::uint64_t half = m.visible_rows / 2;
    pos.first_row = std::min(last_first_row(m.total_rows, m.visible_rows), r > half ? r - half : 0);
}

void jump_horizontal(float px, const TextViewMetrics& m, TextViewPosition& pos) {
    const ui::Bounds& track = m.horizontal_track;
    // Subtracting half the thumb puts the pointer at the thumb's middle: on a track at x 0 of
    // width 404 with a 100-pixel thumb, x 202 gives (202 − 2 − 50) / 300 = 0.5.
    const float t =
        (px - track.left() - 2 - m.thumb_width / 2) / std::max(track.size.width - 4 - m.thumb_width, 1.0f);
    pos.scroll_x = std::clamp(t, 0.0f, 1.0f) * m.max_scroll_x;
}

struct Wheel {
    std::uint64_t& first_row;
    float& scroll_x;
    float& carry;
};

bool scroll(const ui::ScrollWheelEvent& event, std::uint64_t total, std::uint64_t visible, float max_scroll_x,
            Wheel w) {
    const ui::Point d = event.delta.pixels(wheel_line_px);
    // With shift held and no horizontal delta, the vertical movement scrolls sideways and the rows
    // stay put.
    if (d.x == 0 && event.modifiers.shift) {
        w.scroll_x = std::clamp(w.scroll_x - d.y, 0.0f, max_scroll_x);
        return true;
    }
    // A negative y delta moves to later rows. The fraction left after truncating is kept in carry
    // so small deltas add up: −30 pixels gives 1.5, one row and 0.5 kept, and a later −10 then
    // gives one more row.
    const float f = d.y / -wheel_line_px + w.carry;
    const float rows = std::trunc(f);
    w.carry = f - rows;
    // Summed in double so a move above row 0 clamps to 0 instead of wrapping the unsigned row.
    const double target = static_cast<double>(w.first_row) + static_cast<double>(rows);
    const double limit = static_cast<double>(last_first_row(total, visible));
    w.first_row = static_cast<std::uint64_t>(std::clamp(target, 0.0, limit));
    w.scroll_x = std::clamp(w.scroll_x - d.x, 0.0f, std::max(0.0f, max_scroll_x));
    return true;
}

} // namespace

bool diff_view_mouse_down(ui::Point at, const TextViewMetrics& metrics, const FoldHits& hits,
                          TextViewPosition pos) {
    for (const FoldHit& hit : hits) {
        if (inside(hit.bounds, at)) {
            pos.expanded_blocks.insert(hit.start);
            return true;
        }
    }
    if (inside(metrics.vertical_track, at)) {
        pos.scrollbar_drag = ScrollbarDrag::Vertical;
        jump_vertical(at.y, metrics, pos);
        return true;
    }
    // A zero width means no horizontal scroll bar, and the inclusive test could otherwise still
    // hit a zero-size box.
    if (metrics.horizontal_track.size.width > 0 && inside(metrics.horizontal_track, at)) {
        pos.scrollbar_drag = ScrollbarDrag::Horizontal;
        jump_horizontal(at.x, metrics, pos);
        return true;
    }
    return false;
}

bool drag_scrollbar(ui::Point at, std::optional<ui::MouseButton> pressed, const TextViewMetrics& metrics,
                    TextViewPosition pos) {
    if (pressed != ui::MouseButton::Left) {
        pos.scrollbar_drag = ScrollbarDrag::None;
        return false;
    }
    switch (pos.scrollbar_drag) {
    case ScrollbarDrag::Vertical:
        jump_vertical(at.y, metrics, pos);
        return true;
    case ScrollbarDrag::Horizontal:
        jump_horizontal(at.x, metrics, pos);
        return true;
    case ScrollbarDrag::None:
        break;
    }
    return false;
}

void end_scrollbar_drag(TextViewPosition pos) {
    pos.scrollbar_drag = ScrollbarDrag::None;
}

bool scroll_diff_view(const ui::ScrollWheelEvent& event, const TextViewMetrics& metrics,
                      TextViewPosition pos) {
    return scroll(event, metrics.total_rows, metrics.visible_rows, metrics.max_scroll_x,
                  {pos.first_row, pos.scroll_x, pos.wheel_carry});
}

bool scroll_hex_view(const ui::ScrollWheelEvent& event, const HexViewMetrics& metrics, HexViewPosition pos) {
    return scroll(event, metrics.total_rows, metrics.visible_rows, metrics.max_scroll_x,
                  {pos.first_row, pos.scroll_x, pos.wheel_carry});
}

} // namespace tavlo::views
