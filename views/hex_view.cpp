/*
 * Paints the side-by-side hex comparison. Each row has an offset gutter and then, for each side,
 * 16 hex fields followed by their characters. Bytes inside the diff's ranges are highlighted, and
 * a side that has ended is filled. paint_hex_rows writes the visible row count, total rows and
 * horizontal scroll limit into the shared metrics before painting. All text goes through
 * paint_hex_run in the code font at 13 px.
 */
#include "views/hex_view.hpp"

#include "ui/window.hpp"
#include "views/diff_view.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace tavlo::views {

namespace {

constexpr float s_row_height = 20;

// Only printable ASCII is shown as itself; every other byte is shown as '.'.
bool printable(unsigned char b) {
    return b >= 32 && b <= 126;
}

char hex_digit(unsigned v) {
    return "0123456789abcdef"[v & 0xf];
}

// Whether position p lies in one of the ranges (increasing, not overlapping).
bool in_ranges(const engine::ByteDiff& diff, std::uint64_t p) {
    // Ranges are half-open. This finds the first range whose end is past p; p lies in it if it
    // starts at or before p. With ranges [4,8) and [12,16), p = 8 finds [12,16), which starts
    // after 8, so the result is false.
    auto it = std::upper_bound(diff.ranges.begin(), diff.ranges.end(), p,
                               [](std::uint64_t v, const auto& range) { return v < range.second; });
    return it != diff.ranges.end() && it->first <= p;
}

} // namespace

std::pair<std::string, std::string> hex_row_text(std::string_view bytes, std::uint64_t row) {
    std::string hex;
    std::string chars;
    for (std::uint64_t i = 0; i < hex_row_bytes; ++i) {
        if (i > 0)
            hex.push_back(' ');
        const std::uint64_t p = row * hex_row_bytes + i;
        // Past the end of the bytes, blanks keep the field and character columns at full width.
        if (p >= bytes.size()) {
            hex.append("  ");
            chars.push_back(' ');
            continue;
        }
        const auto b = static_cast<unsigned char>(bytes[p]);
        hex.push_back(hex_digit(b >> 4));
        hex.push_back(hex_digit(b));
        chars.push_back(printable(b) ? static_cast<char>(b) : '.');
    }
    return {hex, chars};
}

void paint_hex_run(std::string_view text, float x, float y, std::uint32_t color, ui::Window& window) {
    ui::TextRun run;
    run.len = text.size();
    run.font = code_font();
    run.color = ui::rgb(color);
    ui::ShapedLine line = window.text_system().shape_line(text, 13, {run});
    line.paint({x, y + 1.5f}, 17, window);
}

void paint_hex_rows(const HexViewInputs& in, ui::Bounds bounds, ui::Window& window) {
    const theme::Palette& pal = in.palette;
    const engine::ByteDiff& diff = *in.diff;
    const float c = code_char_width(window);
    // The width of one side in code-font columns c; the gutter, each side's start and the scroll
    // limit are all derived from it.
    const float S = 66 * c + 16;

    // At least one row counts as visible even when the bounds are shorter than a row. For example,
    // a height of 130 px gives 6 rows.
    const float fit = std::floor(bounds.size.height / s_row_height);
    const std::uint64_t visible = std::max<std::uint64_t>(1, fit > 0 ? static_cast<std::uint64_t>(fit) : 0);
    const std::uint64_t longer = std::max(diff.left_len, diff.right_len);
    // The row count comes from the longer side, rounded up: 33 bytes give 3 rows.
    const std::uint64_t rows = (longer + hex_row_bytes - 1) / hex_row_bytes;
    // The scroll limit is how far the content (gutter plus both sides) is wider than the bounds,
    // and 0 when it fits.
    const float max_offset = std::max(0.0f, 2 * S + 10 * c + 24 - bounds.size.width);
    *in.metrics = HexViewMetrics{visible, rows, max_offset};

    std::optional<std::pair<std::uint64_t, std::uint64_t>> marked;
    // An index outside the ranges marks nothing. A range marks the rows from its first byte to its
    // last byte, end - 1; for example, [30,40) marks rows 1 and 2.
    if (in.current_range && *in.current_range < diff.ranges.size()) {
        const auto& [start, end] = diff.ranges[*in.current_range];
        marked = std::pair{start / hex_row_bytes, (end - 1) / hex_row_bytes};
    }

    window.paint_quad(ui::fill(bounds, ui::rgb(pal.background)));
    window.push_content_mask(bounds);
    // The scroll offset is clamped to [0, max_offset], so content never moves past either edge.
    const float x0 = bounds.left() - std::min(max_offset, std::max(0.0f, in.scroll_x));
    const float L = x0 + 10 * c + 8;
    const float R = L + S + 8;
    const ui::Rgba left_span = in.colors.removed_span.to_rgba();
    const ui::Rgba right_span = in.colors.added_span.to_rgba();
    const ui::Rgba filler = in.colors.filler.to_rgba();

    // One row beyond the visible count is painted, to cover a partly shown row at the bottom.
    const std::uint64_t end_row = std::min(in.first_row + visible + 1, rows);
    for (std::uint64_t r = in.first_row; r < end_row; ++r) {
        const float y = bounds.top() + s_row_height * static_cast<float>(r - in.first_row);
        window.paint_quad(ui::fill({{x0, y}, {10 * c, s_row_height}}, ui::rgb(pal.surface)));
        paint_hex_run(fmt::format("{:08x}", r * hex_row_bytes), x0 + 4, y, pal.text_muted, window);
        // The bar for the current range sits at the left edge of the bounds, so horizontal
        // scrolling does not move it.
        if (marked && marked->first <= r && r <= marked->second)
            window.paint_quad(ui::fill({{bounds.left(), y}, {3, s_row_height}}, ui::rgb(pal.accent)));

        for (int s = 0; s < 2; ++s) {
            const float B = s == 0 ? L : R;
            const std::string& bytes = s == 0 ? *in.left : *in.right;
            if (s == 1)
                window.paint_quad(ui::fill({{R - 8, y}, {1, s_row_height}}, ui::rgb(pal.border)));
            // A side with no bytes in this row is covered with filler instead of fields.
            if (r * hex_row_bytes >= bytes.size()) {
                window.paint_quad(ui::fill({{B, y}, {S - 8, s_row_height}}, filler));
                continue;
            }
            for (std::uint64_t i = 0; i < hex_row_bytes && r * hex_row_bytes + i < bytes.size(); ++i) {
                const std::uint64_t p = r * hex_row_bytes + i;
                const auto b = static_cast<unsigned char>(bytes[p]);
                const float fi = static_cast<float>(i);
                // Bytes 8 to 15 are shifted half a column to split the row into two groups of
                // eight.
                const float hx = B + 3 * c * fi + (i >= 8 ? c / 2 : 0);
                const float chx = B + 48 * c + 8 + c * fi;
                if (in_ranges(diff, p)) {
                    const ui::Rgba span = s == 0 ? left_span : right_span;
                    window.paint_quad(ui::fill({{hx - 1, y + 2}, {2 * c + 2, 16}}, span));
                    window.paint_quad(ui::fill({{chx, y + 2}, {c, 16}}, span));
                }
                const char digits[2] = {hex_digit(b >> 4), hex_digit(b)};
                // Zero bytes are drawn muted, like non-printable characters in the character
                // column.
                paint_hex_run({digits, 2}, hx, y, b != 0 ? pal.text : pal.text_muted, window);
                const char ch = printable(b) ? static_cast<char>(b) : '.';
                paint_hex_run({&ch, 1}, chx, y, printable(b) ? pal.text : pal.text_muted, window);
            }
        }
    }
    window.pop_content_mask();
}

} // namespace tavlo::views
