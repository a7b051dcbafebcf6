/*
 * Turns script coordinates into pointer events on the test window; each press and release pair
 * goes to the same point, its click count rising from 1.
 */
#include "headless/pointer.hpp"

namespace tavlo::headless {

void simulate_click(HeadlessWindow& w, float x, float y, ui::MouseButton button, unsigned count) {
    const ui::Point at{x, y};
    w.window.simulate_mouse_move(at);
    for (unsigned i = 1; i <= count; ++i) {
        w.window.simulate_mouse_down(at, button, i);
        w.window.simulate_mouse_up(at, button, i);
    }
}

void simulate_hover(HeadlessWindow& w, float x, float y) {
    w.window.simulate_mouse_move({x, y});
}

} // namespace tavlo::headless
