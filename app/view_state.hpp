#pragma once

// Where the text view and the hex view stand, and what their last paints measured: two records of the
// root view.

#include "views/metrics.hpp"
#include "views/scrolling.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace tavlo::app {

// The cells the views' paints write their measured geometry into (views/metrics.hpp).
using TextViewMetrics = views::TextViewMetrics;
using HexViewMetrics = views::HexViewMetrics;
using FoldHit = views::FoldHit;

// The text view's state. A new comparison result starts it over: `text_view = TextViewState{}` gives
// fresh cells (a paint that still holds the old ones writes into those), first rows and offsets 0, every
// fold closed and no drag.
struct TextViewState {
    std::shared_ptr<TextViewMetrics> text_metrics = std::make_shared<TextViewMetrics>();
    std::shared_ptr<std::vector<FoldHit>> text_hits = std::make_shared<std::vector<FoldHit>>();
    std::uint64_t text_first_row = 0;
    std::uint64_t text_anchor_row = 0;
    std::set<std::size_t> expanded_blocks;
    float text_scroll_x = 0;
    float text_wheel_carry = 0;
    views::ScrollbarDrag scrollbar_drag = views::ScrollbarDrag::None;

    // The positions that the pointer and wheel input move.
    views::TextViewPosition position() {
        return {text_first_row, text_scroll_x, text_wheel_carry, scrollbar_drag, expanded_blocks};
    }
};

// The hex view's state, which a new comparison result leaves as it is (the render clamps the first row
// again).
struct HexViewState {
    std::shared_ptr<HexViewMetrics> hex_metrics = std::make_shared<HexViewMetrics>();
    std::uint64_t hex_first_row = 0;
    float hex_scroll_x = 0;
    float hex_wheel_carry = 0;

    // The positions that the wheel moves.
    views::HexViewPosition position() { return {hex_first_row, hex_scroll_x, hex_wheel_carry}; }
};

} // namespace tavlo::app
