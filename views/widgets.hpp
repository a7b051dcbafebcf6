#pragma once

#include "engine/side.hpp"
#include "theme/palette.hpp"
#include "ui/div.hpp"
#include "ui/svg.hpp"
#include "ui/window.hpp"

#include <memory>
#include <string>

namespace tavlo::views {

// An opaque colour from a palette entry.
inline ui::Rgba colour(std::uint32_t palette_entry) {
    return ui::rgb(palette_entry);
}

ui::Div button_base(std::string id, bool enabled, bool active, const theme::Palette& palette);
ui::Div header_button_base(std::string_view name, engine::Side side, ui::Rgba hover, ui::Rgba pressed);

ui::Div toolbar_button(std::string id, std::string icon_path, std::string_view label, std::string tooltip,
                       bool enabled, bool active, const theme::Palette& palette);
ui::Div header_button(std::string_view name, engine::Side side, std::string icon_path, std::string_view label,
                      std::string tooltip, const theme::Palette& palette);

ui::Svg icon(std::string asset_path, float size, ui::Rgba color);
ui::Div legend_item(ui::Rgba color, std::string text);
ui::Div truncated_label(ui::Rgba color, std::string text);

// The tooltip view.
struct Tip {
    std::shared_ptr<const std::string> text;

    ui::AnyElement render(ui::Window& window, ui::Context<Tip>& cx);
};

// A builder that shows the text in a new Tip each time the tooltip appears.
ui::TooltipBuilder build_tooltip(std::string text);

} // namespace tavlo::views
