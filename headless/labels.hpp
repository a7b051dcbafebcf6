#pragma once

#include "headless/headless_window.hpp"
#include "sys/expected.hpp"
#include "ui/geometry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::headless {

// The entries, in registry order, whose text contains the query (bytes compared exactly).
std::vector<const std::string*> labels_containing(const std::vector<std::string>& labels,
                                                  std::string_view query);

// The centre of the one element of the current frame that shows the label: a label equal to the query,
// else the one label that contains it. Fails with a message when there is none, more than one, or when
// the element was not painted inside the window.
sys::expected<ui::Point, std::string> find_label(HeadlessWindow& w, std::string_view query);

// Whether a point lies in [0, width) × [0, height), in the total order of floats: -0 and every NaN lie
// outside.
bool inside_content(ui::Point point, ui::Size content);

} // namespace tavlo::headless
