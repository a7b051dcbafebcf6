#pragma once

#include "app/tavlo_app.hpp"
#include "headless/headless_window.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::headless {

// The name shown for a folder entry: the text after the last '/' (the whole path without one).
std::string_view last_path_segment(std::string_view path);

// Hands `sink` the lines that describe what the view shows in its mode, in order: the folder list's
// entries, or the text or hex rows in view. Nothing when the mode has no result yet. A line is valid only
// during its call.
void dump_lines(const app::TavloApp& view, const LineWriter& sink);
// The same lines, kept.
std::vector<std::string> dump_lines(const app::TavloApp& view);

// Writes the lines of the root view.
void dump_view(HeadlessWindow& w);

} // namespace tavlo::headless
