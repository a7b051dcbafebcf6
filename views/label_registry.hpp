#pragma once

#include "ui/div.hpp"

#include <string>
#include <vector>

namespace tavlo::views {

// Makes the text the element's automation selector (so that its painted bounds are recorded) and adds
// it to the frame's labels.
ui::Div register_label(ui::Div&& element, std::string text);

void clear_labels();

// The visible labels of the frame being built, in the order the widgets registered them. Duplicates
// are kept: the headless run treats a label found twice as ambiguous.
const std::vector<std::string>& registered_labels();

} // namespace tavlo::views
