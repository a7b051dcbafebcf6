#pragma once

// What a window keeps between frames beside its own members: the pointer's press, an outside drag and
// the tooltip's timer and view.

#include "ui/input.hpp"
#include "ui/task.hpp"
#include "ui/view.hpp"
#include "ui/window.hpp"

#include <optional>
#include <string>

namespace tavlo::ui {

struct Window::TooltipRegion {
    Hitbox hitbox;
    std::string global_id;
    TooltipBuilder builder;
};

struct Window::State {
    struct ActiveTooltip {
        std::string global_id;
        AnyView view;
        Point position;
    };

    std::optional<AnyView> root;
    std::optional<MouseDownEvent> mouse_down;
    std::optional<ExternalPaths> external_drag;
    std::string tooltip_pending;
    // The element whose tooltip a press sent away; it stays away until the pointer moves on.
    std::string tooltip_dismissed;
    Task tooltip_timer;
    std::optional<ActiveTooltip> tooltip;
};

} // namespace tavlo::ui
