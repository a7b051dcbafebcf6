#pragma once

#include "ui/geometry.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavlo::views {

// What the text view's last paint measured; the pointer and wheel handlers and the next render read it.
struct TextViewMetrics {
    ui::Bounds vertical_track;   // the overview ruler
    ui::Bounds horizontal_track; // the horizontal scroll track; all zero without a scroll bar
    std::uint64_t visible_rows = 0;
    std::uint64_t total_rows = 0;
    float max_scroll_x = 0;
    float thumb_width = 0;
};

// What the hex view's last paint measured.
struct HexViewMetrics {
    std::uint64_t visible_rows = 0;
    std::uint64_t total_rows = 0; // 16-byte rows of the longer file
    float max_scroll_x = 0;
};

// Where one fold row was drawn, in window coordinates, and the first comparison row it hides.
struct FoldHit {
    ui::Bounds bounds;
    std::uint64_t start = 0;
};

using FoldHits = std::vector<FoldHit>;

} // namespace tavlo::views
