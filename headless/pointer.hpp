#pragma once

#include "headless/headless_window.hpp"
#include "ui/input.hpp"

namespace tavlo::headless {

// A move to the point, then `count` presses and releases with click counts 1, 2, …; no modifiers.
void simulate_click(HeadlessWindow& w, float x, float y, ui::MouseButton button, unsigned count);

// A move to the point with no button pressed.
void simulate_hover(HeadlessWindow& w, float x, float y);

} // namespace tavlo::headless
