#pragma once

#include "engine/bytes.hpp"
#include "theme/diff_colors.hpp"
#include "theme/palette.hpp"
#include "ui/geometry.hpp"
#include "views/metrics.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tavlo::ui {
class Window;
}

namespace tavlo::views {

inline constexpr std::size_t hex_row_bytes = 16;

using SharedBytes = std::shared_ptr<const std::string>;

// What the render gives one paint of the hex view.
struct HexViewInputs {
    std::optional<std::size_t> current_range;
    SharedBytes left;
    SharedBytes right;
    std::shared_ptr<const engine::ByteDiff> diff;
    std::shared_ptr<HexViewMetrics> metrics;
    std::uint64_t first_row = 0;
    float scroll_x = 0;
    theme::Palette palette;
    theme::DiffColors colors;
};

// The 16 positions of one row of one side as text: hex fields joined by blanks, and the characters.
std::pair<std::string, std::string> hex_row_text(std::string_view bytes, std::uint64_t row);

// One piece of code-font text at (x, y + 1.5) in a 17 px line.
void paint_hex_run(std::string_view text, float x, float y, std::uint32_t color, ui::Window& window);

void paint_hex_rows(const HexViewInputs& in, ui::Bounds bounds, ui::Window& window);

} // namespace tavlo::views
