#pragma once

#include "ui/input.hpp"
#include "views/metrics.hpp"

#include <cstdint>
#include <optional>
#include <set>

namespace tavlo::views {

// One wheel line, in pixels: one row of either view.
inline constexpr float wheel_line_px = 20;

// The drag on the text view's scroll bars.
enum class ScrollbarDrag : std::uint8_t { Vertical = 0, Horizontal = 1, None = 2 };

// The text view's positions that its pointer and wheel input move (fields of the root view's text view
// state).
struct TextViewPosition {
    std::uint64_t& first_row;
    float& scroll_x;
    float& wheel_carry;
    ScrollbarDrag& scrollbar_drag;
    std::set<std::uint64_t>& expanded_blocks;
};

// The same for the hex view, which only scrolls.
struct HexViewPosition {
    std::uint64_t& first_row;
    float& scroll_x;
    float& wheel_carry;
};

// Each handler returns whether it changed something that needs a new frame.
bool diff_view_mouse_down(ui::Point at, const TextViewMetrics& metrics, const FoldHits& hits,
                          TextViewPosition pos);
bool drag_scrollbar(ui::Point at, std::optional<ui::MouseButton> pressed, const TextViewMetrics& metrics,
                    TextViewPosition pos);
void end_scrollbar_drag(TextViewPosition pos);
bool scroll_diff_view(const ui::ScrollWheelEvent& event, const TextViewMetrics& metrics,
                      TextViewPosition pos);
bool scroll_hex_view(const ui::ScrollWheelEvent& event, const HexViewMetrics& metrics, HexViewPosition pos);

} // namespace tavlo::views
