#pragma once

#include "engine/side.hpp"
#include "theme/palette.hpp"
#include "ui/div.hpp"
#include "views/view_mode.hpp"

#include <optional>
#include <string>

namespace tavlo::views {

// What one side header shows, taken from the root view for one frame.
struct SideHeaderModel {
    ViewMode mode = ViewMode::Text;
    engine::Side side = engine::Side::Left;
    bool holds = false;      // the side holds something in the current mode
    std::string name;        // when it holds something
    std::string description; // may be empty
    std::string message;     // shown below the header row when not empty
};

struct SideHeaderHandlers {
    ui::Listener<ui::ClickEvent> open;
    ui::Listener<ui::ClickEvent> paste;
    ui::Listener<ui::ClickEvent> close;
    ui::Listener<ui::ExternalPaths> drop;
};

ui::Div render_side_header(const SideHeaderModel& model, const theme::Palette& palette, float window_width,
                           SideHeaderHandlers handlers);

// The card of a mode with nothing to compare; with a sample handler it offers the built-in samples.
ui::Div render_empty_state(const theme::Palette& palette, std::string title, std::string hint,
                           std::string icon_path, std::optional<ui::Listener<ui::ClickEvent>> sample);

ui::Div render_notice(ui::Rgba background, std::string text, std::uint32_t text_color);

} // namespace tavlo::views
