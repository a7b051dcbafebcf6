#pragma once

#include "ui/action.hpp"
#include "ui/app.hpp"

namespace tavlo::app {

struct NextDiff : ui::UnitAction<NextDiff> {
    static constexpr std::string_view action_name = "tavlo::NextDiff";
};

struct PrevDiff : ui::UnitAction<PrevDiff> {
    static constexpr std::string_view action_name = "tavlo::PrevDiff";
};

struct Refresh : ui::UnitAction<Refresh> {
    static constexpr std::string_view action_name = "tavlo::Refresh";
};

// The main window's keys, bound without a key context so that they work wherever the focus is.
void bind_app_keys(ui::App& app);

} // namespace tavlo::app
