#pragma once

#include "ui/geometry.hpp"
#include "ui/input_fwd.hpp"
#include "ui/keystroke.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tavlo::ui {

struct MouseDownEvent {
    MouseButton button = MouseButton::Left;
    Point position;
    Modifiers modifiers;
    unsigned click_count = 1;
    bool first_mouse = false; // the click only activates the window
};

struct MouseUpEvent {
    MouseButton button = MouseButton::Left;
    Point position;
    Modifiers modifiers;
    unsigned click_count = 1;
};

struct MouseMoveEvent {
    Point position;
    std::optional<MouseButton> pressed_button;
    Modifiers modifiers;
};

// The pointer has left the window, or the window no longer gets it (a modal dialog took it).
struct MouseExitEvent {};

// A wheel turn in lines or a touchpad's move in pixels; positive y scrolls towards the start.
struct ScrollDelta {
    enum class Unit : std::uint8_t { Lines, Pixels };
    Unit unit = Unit::Lines;
    Point delta;

    Point pixels(float line_height) const {
        return unit == Unit::Lines ? Point{delta.x * line_height, delta.y * line_height} : delta;
    }
};

struct ScrollWheelEvent {
    Point position;
    ScrollDelta delta;
    Modifiers modifiers;
};

struct KeyDownEvent {
    Keystroke keystroke;
};

// Files dragged in from outside the program: they enter, move, are dropped or leave.
struct FileDropEvent {
    enum class Kind : std::uint8_t { Entered, Pending, Submit, Exited };
    Kind kind = Kind::Entered;
    Point position;
    std::vector<std::filesystem::path> paths; // with Entered
};

// A press and a release of one button over the same element.
struct ClickEvent {
    MouseDownEvent down;
    MouseUpEvent up;

    unsigned click_count() const { return up.click_count; }
};

struct ExternalPaths {
    std::vector<std::filesystem::path> paths;
    Point position;
};

} // namespace tavlo::ui
