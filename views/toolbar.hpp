#pragma once

#include "catalog/lang.hpp"
#include "theme/palette.hpp"
#include "ui/div.hpp"
#include "views/view_mode.hpp"

#include <functional>
#include <string_view>
#include <variant>

namespace tavlo::views {

// What the toolbar shows, taken from the root view for one frame.
struct ToolbarModel {
    ViewMode mode = ViewMode::Text;
    bool has_differences = false; // the current mode's result has at least one difference
    bool both_folders = false;
    bool only_differences = false;
    bool collapse_unchanged = false;
    bool ignore_whitespace = false;
    bool ignore_case = false;
};

// The commands of the toolbar's buttons, by button id: "swap", "refresh", "only", "prev", "next",
// "collapse", "ignore-ws", "ignore-case", "locale".
enum class ToolbarAction : std::uint8_t {
    Swap,
    Refresh,
    OnlyDifferences,
    PrevDifference,
    NextDifference,
    Collapse,
    IgnoreWhitespace,
    IgnoreCase,
    CycleLanguage,
};

// What a click on the toolbar asks for: a tab selects its mode, a button runs its action.
using ToolbarCommand = std::variant<ViewMode, ToolbarAction>;

// The click handler of the tab or button that issues this command.
using ClickFactory = std::function<ui::Listener<ui::ClickEvent>(ToolbarCommand command)>;

// The width limits from which tabs and buttons carry their names, in the current language.
float tab_width_limit(catalog::Lang lang);
float button_width_limit(catalog::Lang lang);

using catalog::own_language_name;

ui::Div toolbar_separator(ui::Rgba color);

ui::Div render_toolbar(const ToolbarModel& model, const theme::Palette& palette, float window_width,
                       const ClickFactory& on_click);

} // namespace tavlo::views
