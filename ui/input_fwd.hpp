#pragma once

// The names of the input events, for declarations that pass them on; "ui/input.hpp" defines them.

#include <cstdint>
#include <variant>

namespace tavlo::ui {

enum class MouseButton : std::uint8_t { Left, Right, Middle };

struct MouseDownEvent;
struct MouseUpEvent;
struct MouseMoveEvent;
struct MouseExitEvent;
struct ScrollWheelEvent;
struct KeyDownEvent;
struct FileDropEvent;
struct ClickEvent;
struct ExternalPaths;

// Looking inside one (std::get_if, std::visit) needs the events defined.
using PlatformInput = std::variant<MouseDownEvent, MouseUpEvent, MouseMoveEvent, MouseExitEvent,
                                   ScrollWheelEvent, KeyDownEvent, FileDropEvent>;

} // namespace tavlo::ui
