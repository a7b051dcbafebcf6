#pragma once

// The parts of the main window (toolbar, bodies, status bar), each built from the root view's state for
// one frame; build_main_window puts them together.

#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "theme/diff_colors.hpp"
#include "theme/palette.hpp"
#include "ui/div.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::app::detail {

using Cx = TavloApp::Cx;

struct Frame {
    TavloApp& app;
    ui::Window& window;
    Cx& cx;
    theme::Palette palette;
    theme::DiffColors colors;
    float width;
    const catalog::GuiTexts& t;
};

std::string join(const std::vector<std::string>& texts, std::string_view separator);
// The differences of the two texts beside their lines, in the frame's language; none without both texts.
std::vector<std::string> meta_diffs(const Frame& f);

ui::Div toolbar(const Frame& f);
ui::AnyElement text_body(const Frame& f);
ui::AnyElement binary_body(const Frame& f);
ui::AnyElement folder_body(const Frame& f);
ui::Div status_bar(const Frame& f);

} // namespace tavlo::app::detail
