/*
 * Tests the input handlers that turn wheel events, ruler and scroll bar presses, drags and fold
 * clicks into new view positions. The position is a bundle of references to the caller's first
 * row, horizontal offset, fractional row carry, drag state and expanded folds, so each call
 * updates TextState in place. Metrics from the last paint supply the row counts, tracks and scroll
 * range. diff_view_mouse_down starts a drag, drag_scrollbar continues it, and a move without the
 * button or end_scrollbar_drag ends it.
 */
#include "views/scrolling.hpp"

#include <gtest/gtest.h>

using namespace tavlo;
using ui::MouseButton;
using ui::ScrollDelta;
using ui::ScrollWheelEvent;
using views::ScrollbarDrag;

namespace {

// Builds a wheel event. As the tests below show, negative dy scrolls down the list and negative dx
// scrolls to the right.
ScrollWheelEvent wheel(ScrollDelta::Unit unit, float dx, float dy, bool shift = false) {
    ScrollWheelEvent e;
    e.delta.unit = unit;
    e.delta.delta = {dx, dy};
    e.modifiers.shift = shift;
    return e;
}

struct TextState {
    std::uint64_t first_row = 0;
    float scroll_x = 0;
    float carry = 0;
    ScrollbarDrag drag = ScrollbarDrag::None;
    std::set<std::uint64_t> expanded;

    // Rebuilt on every call and bound to this state's fields, so the handlers write straight back
    // into them.
    views::TextViewPosition pos() { return {first_row, scroll_x, carry, drag, expanded}; }
};

// A 400 px vertical track along x 586–600, with an empty horizontal track.
views::TextViewMetrics metrics(std::uint64_t total, std::uint64_t visible, float max_scroll_x = 0) {
    views::TextViewMetrics m;
    m.vertical_track = {{586, 0}, {14, 400}};
    m.total_rows = total;
    m.visible_rows = visible;
    m.max_scroll_x = max_scroll_x;
    return m;
}

} // namespace

TEST(WheelScrolling, LinesAndPixelsMoveWholeRowsAndKeepTheFraction) {
    TextState s;
    s.first_row = 10;
    auto m = metrics(1000, 30);
    // Three lines down move three rows.
    EXPECT_TRUE(views::scroll_diff_view(wheel(ScrollDelta::Unit::Lines, 0, -3), m, s.pos()));
    EXPECT_EQ(s.first_row, 13u);
    EXPECT_FLOAT_EQ(s.carry, 0);

    TextState t;
    const std::uint64_t expected[] = {0, 0, 1};
    // In 7 px steps on 20 px rows the total goes 0.35, 0.7, then 1.05, which moves one row and
    // keeps 0.05 as carry.
    for (std::uint64_t e : expected) {
        views::scroll_diff_view(wheel(ScrollDelta::Unit::Pixels, 0, -7), m, t.pos());
        EXPECT_EQ(t.first_row, e);
    }
    EXPECT_NEAR(t.carry, 0.05f, 1e-4);

    TextState top;
    // At the top the row cannot go below 0, but the −0.35 row fraction is still kept as carry.
    views::scroll_diff_view(wheel(ScrollDelta::Unit::Pixels, 0, 7), m, top.pos());
    EXPECT_EQ(top.first_row, 0u);
    EXPECT_NEAR(top.carry, -0.35f, 1e-5);

    TextState bottom;
    bottom.first_row = 965;
    // 965 + 10 is clamped to 970, the last possible first row when 30 of 1000 rows are visible.
    views::scroll_diff_view(wheel(ScrollDelta::Unit::Lines, 0, -10), m, bottom.pos());
    EXPECT_EQ(bottom.first_row, 970u);
}

TEST(WheelScrolling, ShiftTurnsTheVerticalWheelSideways) {
    auto m = metrics(1000, 30, 300);
    TextState s;
    s.first_row = 5;
    // With Shift held, one line of wheel becomes 20 px sideways and the rows stay put.
    views::scroll_diff_view(wheel(ScrollDelta::Unit::Lines, 0, -1, true), m, s.pos());
    EXPECT_FLOAT_EQ(s.scroll_x, 20);
    EXPECT_EQ(s.first_row, 5u);

    // A touchpad's own sideways delta wins over Shift: both axes move.
    TextState t;
    // dx gives 30 px sideways, and dy gives 40 px down, which is 2 rows.
    views::scroll_diff_view(wheel(ScrollDelta::Unit::Pixels, -30, -40, true), m, t.pos());
    EXPECT_FLOAT_EQ(t.scroll_x, 30);
    EXPECT_EQ(t.first_row, 2u);

    auto flat = metrics(1000, 30, 0);
    TextState u;
    // With max_scroll_x at 0 there is no room to move sideways.
    views::scroll_diff_view(wheel(ScrollDelta::Unit::Pixels, -50, 0), flat, u.pos());
    EXPECT_FLOAT_EQ(u.scroll_x, 0);
}

TEST(WheelScrolling, HexViewUsesItsOwnFields) {
    views::HexViewMetrics m{10, 100, 50};
    std::uint64_t first = 0;
    float sx = 0, carry = 0;
    // 200 lines clamp the first row to 90, and Shift then moves 20 px sideways, the same per-line
    // step as in the text view.
    views::scroll_hex_view(wheel(ScrollDelta::Unit::Lines, 0, -200), m, {first, sx, carry});
    EXPECT_EQ(first, 90u);
    views::scroll_hex_view(wheel(ScrollDelta::Unit::Lines, 0, -1, true), m, {first, sx, carry});
    EXPECT_FLOAT_EQ(sx, 20);
}

TEST(PointerInput, RulerClickCentresTheRowUnderThePointer) {
    auto m = metrics(1000, 40);
    TextState s;
    // 100 px down the 400 px track is row 250 of 1000. Centring 40 visible rows on it puts row 230
    // first, and the press starts a vertical drag.
    EXPECT_TRUE(views::diff_view_mouse_down({590, 100}, m, {}, s.pos()));
    EXPECT_EQ(s.first_row, 230u);
    EXPECT_EQ(s.drag, ScrollbarDrag::Vertical);

    // Dragging to the very bottom (the track's lower edge counts as inside).
    EXPECT_TRUE(views::drag_scrollbar({590, 400}, MouseButton::Left, m, s.pos()));
    // The bottom edge maps to row 1000, clamped to 960 = 1000 − 40.
    EXPECT_EQ(s.first_row, 960u);

    // A move without the button ends the drag; a later move with it does nothing.
    EXPECT_FALSE(views::drag_scrollbar({590, 0}, std::nullopt, m, s.pos()));
    EXPECT_EQ(s.drag, ScrollbarDrag::None);
    EXPECT_FALSE(views::drag_scrollbar({590, 0}, MouseButton::Left, m, s.pos()));
    EXPECT_EQ(s.first_row, 960u);
}

TEST(PointerInput, ThumbClickPutsTheThumbCentreUnderThePointer) {
    auto m = metrics(10, 40, 500);
    m.horizontal_track = {{0, 390}, {400, 10}};
    m.thumb_width = 100;
    TextState s;
    // The thumb's travel is the 400 px track minus 2 px at each end and the 100 px thumb: 296 px.
    // The pointer at 200, less the 2 px inset and half the thumb, is 148 px along, so scroll_x =
    // 148 / 296 × 500 = 250.
    EXPECT_TRUE(views::diff_view_mouse_down({200, 395}, m, {}, s.pos()));
    EXPECT_FLOAT_EQ(s.scroll_x, (200.0f - 0 - 2 - 50) / 296 * 500);
    EXPECT_EQ(s.drag, ScrollbarDrag::Horizontal);
    // Dragging to x 0 clamps the offset at the start.
    views::drag_scrollbar({0, 395}, MouseButton::Left, m, s.pos());
    EXPECT_FLOAT_EQ(s.scroll_x, 0);
    views::end_scrollbar_drag(s.pos());
    EXPECT_EQ(s.drag, ScrollbarDrag::None);
}

TEST(PointerInput, FoldClickOpensTheFoldAndOtherPressesChangeNothing) {
    auto m = metrics(100, 20);
    views::FoldHits hits = {{{{0, 40}, {586, 20}}, 40}};
    TextState s;
    // (100, 50) falls in the fold band at y 40–60, so the fold's start row 40 is added. Pressing
    // again still returns true, but the set keeps its one entry.
    EXPECT_TRUE(views::diff_view_mouse_down({100, 50}, m, hits, s.pos()));
    EXPECT_EQ(s.expanded, std::set<std::uint64_t>{40});
    EXPECT_TRUE(views::diff_view_mouse_down({100, 50}, m, hits, s.pos()));
    EXPECT_EQ(s.expanded.size(), 1u);
    EXPECT_EQ(s.drag, ScrollbarDrag::None);

    // In the text area, and on an absent horizontal track at (0, 0).
    EXPECT_FALSE(views::diff_view_mouse_down({100, 100}, m, hits, s.pos()));
    // The empty horizontal track at the origin does not catch the press, and first_row stays 0.
    EXPECT_FALSE(views::diff_view_mouse_down({0, 0}, m, hits, s.pos()));
    EXPECT_EQ(s.first_row, 0u);
}
