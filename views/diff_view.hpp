#pragma once

#include "catalog/lang.hpp"
#include "engine/compare.hpp"
#include "theme/diff_colors.hpp"
#include "theme/palette.hpp"
#include "ui/font.hpp"
#include "ui/geometry.hpp"
#include "views/folding.hpp"
#include "views/line_slice.hpp"
#include "views/metrics.hpp"

#include <memory>
#include <optional>

namespace tavlo::ui {
class Window;
}

namespace tavlo::views {

// Row height, wheel line and the other fixed sizes of the text view.
inline constexpr float diff_row_height = 20;
inline constexpr float diff_ruler_width = 14;
inline constexpr float diff_hscroll_height = 10;

// The widest line and the largest line number of a comparison, over all rows and both sides. They set
// the gutter and the horizontal scroll limit, so they are taken over every row, not only the visible ones.
struct LineMeasure {
    std::size_t widest_columns = 0;
    std::size_t largest_line_no = 0;

    friend bool operator==(const LineMeasure&, const LineMeasure&) = default;
};

// What the render gives one paint of the text view.
struct DiffViewInputs {
    std::optional<std::size_t> current_hunk;
    std::shared_ptr<const engine::TextDiff> diff;
    std::shared_ptr<const DisplayList> items;
    LineMeasure measure; // measure_lines of `diff`
    std::shared_ptr<TextViewMetrics> metrics;
    std::shared_ptr<FoldHits> hits;
    // Where the long lines of `diff` may be cut, kept from frame to frame; null: measured for this paint.
    std::shared_ptr<LongLines> long_lines;
    std::size_t long_line_bytes = slice_min_bytes; // longer lines are painted a slice at a time
    std::uint64_t first_row = 0;
    float scroll_x = 0;
    theme::Palette palette;
    theme::DiffColors colors;
};

// The font of both comparison views, with the fallbacks of the current language, or of `lang`.
const ui::Font& code_font();
const ui::Font& code_font(catalog::Lang lang);

// The advance of "0" in the code font at 13 px, or 7.2 when it cannot be measured.
float code_char_width(ui::Window& window);

// Display columns of a line as stored: 1 per character below U+1100 (a tab too), 2 for the others.
std::size_t display_columns(std::string_view line);

// One pass over the lines of both sides; the segments of changed rows are not built. The lines are all
// a comparison's measure depends on, so it can be taken from the two line lists while they are compared.
LineMeasure measure_lines(const engine::TextDiff& diff);
LineMeasure measure_lines(const engine::Lines& left, const engine::Lines& right);

// Paints the two texts side by side into the bounds, and writes back what it measured.
void paint_diff_rows(const DiffViewInputs& in, ui::Bounds bounds, ui::Window& window);

} // namespace tavlo::views
