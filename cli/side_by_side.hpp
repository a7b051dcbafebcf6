#pragma once

// Terminal-column measuring and fitting for the side-by-side report.

#include "engine/compare.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::cli {

// Columns of one character: 2 for East Asian wide and fullwidth ranges, 0 for control characters.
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
