#pragma once

// Terminal-column measuring and fitting for the side-by-side report. Control characters are measured
// and written in their visible form (cli/visible_controls.hpp).

#include "engine/compare.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::cli {

// Columns of one character as shown: 2 for East Asian wide and fullwidth ranges, the length of the
// visible form for a control character, 0 for TAB (the cells expand it first), else 1.
unsigned char_width(char32_t c);
std::size_t display_width(std::string_view text);
std::string expand_tabs(std::string_view text);

// The segments fitted into exactly `width` columns (padded; "~" marks a cut), coloured with `code`
// when one is given and colour is on.
std::string fit_cell(std::span<const engine::Segment> segments, std::size_t width,
                     std::optional<std::string_view> code, bool on);

// A header name in exactly `width` columns; a name too long keeps its tail behind "~".
std::string fit_header(std::string_view name, std::size_t width, bool on);

// Removes trailing Unicode White_Space.
void trim_trailing_white_space(std::string& text);

} // namespace tavlo::cli
