/*
 * Paints a side-by-side text diff inside given bounds: two panes of visible rows with line
 * numbers, changed spans and hatched filler where a side has no line, collapsed fold rows, an
 * overview ruler with one mark per hunk, and a horizontal scroll bar. paint_diff_rows drives it.
 * layout_geometry derives gutter and pane widths, the scroll limit and the first visible row from
 * the inputs and a width measured over the whole text; paint_text_rows paints text rows and notes
 * fold rows, which paint_fold_rows draws later over the pane divider. The resulting tracks, counts
 * and fold hit boxes are written back through the inputs. measure_lines and display_columns supply
 * that widest width, and long lines are shaped only near the view, from stored pen stops.
 */
#include "views/diff_view.hpp"

#include "catalog/lang.hpp"
#include "catalog/texts.hpp"
#include "sys/utf8.hpp"
#include "ui/window.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace tavlo::views {

namespace {

constexpr float s_font_size = 13;
// Line height handed to shaped-text painting; row spacing uses diff_row_height.
constexpr float s_line_height = 17;
constexpr float s_text_dy = 1.5f;
constexpr float s_text_inset = 6;
constexpr float s_bar_width = 3;
constexpr float s_hatch_step = 8;
constexpr float s_hatch_len = 20;
// Column width used when the text system gives no positive advance for '0'.
constexpr float s_fallback_cw = 7.2f;
// Characters this far beyond either edge of the text area are shaped too, for glyphs that reach past their
// advance.
constexpr double s_slice_margin = 64;

// A run of len bytes in the code font for the current language, with an optional background.
ui::TextRun run(size_t len, ui::Rgba color, std::optional<ui::Rgba> background = std::nullopt) {
    ui::TextRun r;
    r.len = len;
    r.font = code_font();
    r.color = color;
    r.background = background;
    return r;
}

ui::Bounds rect(float x, float y, float w, float h) {
    return {{x, y}, {w, h}};
}

void fill_rect(ui::Window& window, ui::Bounds b, ui::Rgba color) {
    window.paint_quad(ui::fill(b, color));
}

// Digits of n in base ten: 0 gives 1, 999 gives 3, 1000 gives 4.
unsigned decimal_digits(std::uint64_t n) {
    unsigned d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

struct Colours {
    ui::Rgba background, surface, border, border_strong, text, text_muted, accent;
    ui::Rgba filler, changed_line, removed_line, added_line, removed_span, added_span;
    ui::Rgba removed_mark, added_mark, changed_mark;
};

// Aggregate initialisation is positional, so the argument order must match the field order of
// Colours.
Colours convert(const theme::Palette& p, const theme::DiffColors& d) {
    return {
        ui::rgb(p.background),    ui::rgb(p.surface),       ui::rgb(p.border),      ui::rgb(p.border_strong),
        ui::rgb(p.text),          ui::rgb(p.text_muted),    ui::rgb(p.accent),      d.filler.to_rgba(),
        d.changed_line.to_rgba(), d.removed_line.to_rgba(), d.added_line.to_rgba(), d.removed_span.to_rgba(),
        d.added_span.to_rgba(),   d.removed_mark.to_rgba(), d.added_mark.to_rgba(), d.changed_mark.to_rgba()};
}

} // namespace

const ui::Font& code_font() {
    return code_font(catalog::current_lang);
}

const ui::Font& code_font(catalog::Lang lang) {
    // The same face throughout, with a second family listed for Chinese and Korean only; each font
    // is built once, on first use.
    static const ui::Font plain{"Consolas", {}, 400, false};
    static const ui::Font chinese{"Consolas", {"Microsoft YaHei UI"}, 400, false};
    static const ui::Font korean{"Consolas", {"Malgun Gothic"}, 400, false};
    switch (lang) {
    case catalog::Lang::zh_cn:
        return chinese;
    case catalog::Lang::ko:
        return korean;
    default:
        return plain;
    }
}

float code_char_width(ui::Window& window) {
    // The advance of '0' is used as the width of one column in every layout sum below.
    std::optional<float> w = window.text_system().advance(code_font(), s_font_size, U'0');
    return w && *w > 0 ? *w : s_fallback_cw;
}

// Code points below 0x1100 take one column and all others take two; "ab" gives 2 and "a" followed
// by U+4E2D gives 3.
std::size_t display_columns(std::string_view line) {
    // Most lines are ASCII, one column a byte: test eight bytes at a time before decoding anything.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= line.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, line.data() + i, 8);
        high |= word;
    }
    for (; i < line.size(); ++i)
        high |= static_cast<unsigned char>(line[i]);
    // The mask keeps the top bit of each byte lane, so zero means no byte in the line is
    // non-ASCII.
    if ((high & 0x8080808080808080ull) == 0)
        return line.size();

    std::size_t columns = 0;
    // next_code_point advances i past the decoded character.
    for (i = 0; i < line.size();)
        columns += sys::next_code_point(line, i) < 0x1100 ? 1 : 2;
    return columns;
}

LineMeasure measure_lines(const engine::TextDiff& diff) {
    return measure_lines(diff.rows.left_lines(), diff.rows.right_lines());
}

LineMeasure measure_lines(const engine::Lines& left, const engine::Lines& right) {
    LineMeasure m;
    for (const engine::Lines* side : {&left, &right}) {
        const engine::Lines& lines = *side;
        // The larger line count of the two sides sets the number of gutter digits.
        m.largest_line_no = std::max(m.largest_line_no, lines.size());
        // In a text that is ASCII throughout every line has as many columns as bytes, so its widest line
        // is its longest, which the splitter noted: no pass over a large text.
        if (const std::optional<std::size_t> longest = lines.ascii_longest()) {
            m.widest_columns = std::max(m.widest_columns, *longest);
            continue;
        }
        for (std::string_view line : lines) {
            // Every character takes at least one byte and at most two columns, so a line of at most
            // half the widest width in bytes cannot be wider.
            if (2 * line.size() > m.widest_columns)
                m.widest_columns = std::max(m.widest_columns, display_columns(line));
        }
    }
    return m;
}

namespace {

// Where everything of one paint lies, and which rows it shows.
struct Geometry {
    float x = 0, y = 0;
    float panes_w = 0, pane = 0, gutter = 0, text_w = 0, rows_h = 0;
    float max_scroll_x = 0, sx = 0;
    bool hscroll = false;
    std::uint64_t n = 0, visible = 0, first = 0;
};

// Worked case: cw 7.2 and three digits give a gutter of 37.6. With text_w 400 and a widest line of
// 80 columns, max_scroll_x is 576 - 392 = 184, so the scroll bar appears and rows lose its height.
Geometry layout_geometry(const DiffViewInputs& in, ui::Bounds bounds, float cw) {
    Geometry g;
    g.x = bounds.left();
    g.y = bounds.top();
    const float W = bounds.size.width, H = bounds.size.height;
    g.panes_w = W - diff_ruler_width;
    g.n = in.items->size();

    // Measured over every line by the caller, so that the scroll limit does not jump.
    const std::size_t maxw = in.measure.widest_columns;
    const std::size_t maxno = in.measure.largest_line_no;
    // At least three digits, so short files keep the same gutter width.
    const unsigned digits = std::max(3u, decimal_digits(maxno));

    g.gutter = static_cast<float>(digits) * cw + 16;
    g.pane = g.panes_w / 2;
    g.text_w = g.pane - g.gutter;
    g.max_scroll_x = std::max(0.0f, static_cast<float>(maxw) * cw - (g.text_w - 8));
    g.hscroll = g.max_scroll_x > 0;
    g.rows_h = g.hscroll ? H - diff_hscroll_height : H;
    const float fit = std::floor(g.rows_h / diff_row_height);
    // At least one row counts as visible, even when the height fits none.
    g.visible = std::max<std::uint64_t>(1, fit > 0 ? static_cast<std::uint64_t>(fit) : 0);
    // The first row is clamped so the last page stays full: 100 rows with 30 visible allow a first
    // row of at most 70, and 0 when every row fits.
    g.first = std::min(in.first_row, g.n > g.visible ? g.n - g.visible : 0);
    // The requested scroll is kept within 0 and max_scroll_x.
    g.sx = std::min(g.max_scroll_x, std::max(0.0f, in.scroll_x));
    return g;
}

// A fold row met while painting: its y, and the start and count handed to the fold painting.
struct NotedFold {
    float ry;
    std::uint64_t start, count;
};

// A side without a line: filler hatched with diagonal strokes.
void paint_missing_side(ui::Window& window, const Colours& c, float cx, float ry, float pane) {
    const ui::Bounds cell = rect(cx, ry, pane, diff_row_height);
    // The mask clips strokes that begin left of the cell and end past its right edge.
    window.push_content_mask(cell);
    fill_rect(window, cell, c.filler);
    ui::PathBuilder path(1);
    // Strokes start s_hatch_len before the cell so its lower-left corner is covered too; each runs
    // from bottom-left to top-right, s_hatch_step apart.
    for (float xk = cx - s_hatch_len; xk < cx + pane; xk += s_hatch_step) {
        path.move_to({xk, ry + diff_row_height});
        path.line_to({xk + s_hatch_len, ry});
    }
    window.paint_path(std::move(path).build(c.border));
    window.pop_content_mask();
}

// One side of a text row: gutter with the line number, the row kind's background, the text with its
// changed spans.
void paint_row_side(ui::Window& window, const Colours& c, const Geometry& g, const engine::DiffRow& row,
                    int s, float ry, const DiffViewInputs& in) {
    using engine::RowKind;
    // s is 0 for the left pane and 1 for the right one.
    const float cx = g.x + static_cast<float>(s) * g.pane;
    fill_rect(window, rect(cx, ry, g.gutter, diff_row_height), c.surface);
    const std::optional<engine::RowSide>& side = s == 0 ? row.left : row.right;
    if (!side) {
        paint_missing_side(window, c, cx, ry, g.pane);
        return;
    }
    const std::string number = std::to_string(side->line_no);
    ui::ShapedLine no_line =
        window.text_system().shape_line(number, s_font_size, {run(number.size(), c.text_muted)});
    // Right-aligned 8 pixels before the end of the gutter.
    no_line.paint({cx + g.gutter - 8 - no_line.width(), ry + s_text_dy}, s_line_height, window);

    const ui::Bounds text_area = rect(cx + g.gutter, ry, g.text_w, diff_row_height);
    std::optional<ui::Rgba> kind_bg;
    // Changed rows are tinted on both sides, removed rows only on the left and added rows only on
    // the right.
    if (row.kind == RowKind::Changed)
        kind_bg = c.changed_line;
    else if (row.kind == RowKind::Removed && s == 0)
        kind_bg = c.removed_line;
    else if (row.kind == RowKind::Added && s == 1)
        kind_bg = c.added_line;
    if (kind_bg)
        fill_rect(window, text_area, *kind_bg);

    // A long line is shaped only around what is in view, from a stop whose pen position is known.
    const std::string_view text = side->text;
    // By default the whole line is shaped, starting at pen position 0.
    LineSlice cut{0, text.size(), 0};
    if (text.size() > in.long_line_bytes) {
        const PieceAdvance advance = [&](std::string_view piece) {
            return static_cast<double>(
                window.text_system().shape_line(piece, s_font_size, {run(piece.size(), c.text)}).advance());
        };
        LongLines own;
        // Stops come from the shared cache when the inputs provide one, and otherwise from a local
        // one used for this call only; the language serves as the font key because the font
        // depends on it.
        LongLines& lines = in.long_lines ? *in.long_lines : own;
        const int font_key = static_cast<int>(catalog::current_lang);
        if (const LineStops* stops = lines.stops(s, side->line_no, font_key, text, advance)) {
            // With sx 1000 and text_w 400, the slice asked for runs from pen 930 to 1458; cut.x is
            // the pen position at cut.begin.
            const double from = static_cast<double>(g.sx) - s_text_inset - s_slice_margin;
            cut = stops->slice(from, from + static_cast<double>(g.text_w) + 2 * s_slice_margin);
        }
    }

    std::string content;
    std::vector<ui::TextRun> runs;
    if (side->segments) {
        const ui::Rgba span = s == 0 ? c.removed_span : c.added_span;
        std::size_t at = 0;
        // Each segment is cut to the slice by byte offsets. For segments of 10 and 20 bytes and a
        // cut of [5, 15), bytes 5 to 10 of the first and 0 to 5 of the second are kept.
        for (const engine::Segment& seg : *side->segments) {
            const std::size_t seg_begin = at;
            at += seg.text.size();
            const std::size_t b = std::max(seg_begin, cut.begin), e = std::min(at, cut.end);
            if (b >= e)
                continue;
            std::string piece = expand_tabs(seg.text.substr(b - seg_begin, e - b));
            // The run length is that of the tab-expanded piece, so runs and content stay in step.
            runs.push_back(run(piece.size(), c.text, seg.changed ? std::optional(span) : std::nullopt));
            content += piece;
        }
    } else {
        content = expand_tabs(text.substr(cut.begin, cut.end - cut.begin));
        if (!content.empty())
            runs.push_back(run(content.size(), c.text));
    }
    // Nothing falls inside the slice; the gutter and the row tint are already painted.
    if (content.empty())
        return;
    ui::ShapedLine line = window.text_system().shape_line(content, s_font_size, std::move(runs));
    window.push_content_mask(text_area);
    // The slice's pen position is added in double precision: far into a line the float of the start
    // alone is coarser than the glyphs' places.
    const float line_x = cx + g.gutter + s_text_inset - g.sx;
    const ui::Point origin{cut.x == 0 ? line_x : static_cast<float>(static_cast<double>(line_x) + cut.x),
                           ry + s_text_dy};
    // Span backgrounds go first so the glyphs are drawn over them.
    line.paint_background(origin, s_line_height, window);
    line.paint(origin, s_line_height, window);
    window.pop_content_mask();
}

// The visible text rows with the current block's bars; fold rows are only noted, since they are painted
// over the divider.
std::vector<NotedFold> paint_text_rows(const DiffViewInputs& in, ui::Window& window, const Colours& c,
                                       const Geometry& g) {
    const engine::TextDiff& diff = *in.diff;
    const DisplayList& items = *in.items;
    std::vector<NotedFold> folds;
    // One row past the visible count, so a partly shown last row is painted; the rows mask clips
    // it.
    const std::uint64_t last = std::min(g.n, g.first + g.visible + 1);
    for (std::uint64_t idx = g.first; idx < last; ++idx) {
        const DisplayItem item = items[idx];
        const float ry = g.y + diff_row_height * static_cast<float>(idx - g.first);
        if (item.is_fold()) {
            folds.push_back({ry, item.start(), item.count});
            continue;
        }
        const engine::DiffRow row = diff.rows[item.row];
        for (int s = 0; s < 2; ++s)
            paint_row_side(window, c, g, row, s, ry, in);
        // Rows of the current hunk get accent bars at both outer edges of the panes.
        if (in.current_hunk && row.hunk == in.current_hunk) {
            fill_rect(window, rect(g.x, ry, s_bar_width, diff_row_height), c.accent);
            fill_rect(window, rect(g.x + g.panes_w - s_bar_width, ry, s_bar_width, diff_row_height),
                      c.accent);
        }
    }
    return folds;
}

// Each fold gets a full-width surface row with its centred count label, and a hit entry with the
// row's box and the fold's start.
FoldHits paint_fold_rows(ui::Window& window, const Colours& c, const Geometry& g,
                         const std::vector<NotedFold>& folds) {
    const catalog::GuiTexts& texts = catalog::gui_texts(catalog::current_lang);
    FoldHits hits;
    hits.reserve(folds.size());
    for (const NotedFold& fold : folds) {
        const ui::Bounds row_box = rect(g.x, fold.ry, g.panes_w, diff_row_height);
        fill_rect(window, row_box, c.surface);
        const std::string label = texts.folded_lines(fold.count);
        ui::ShapedLine shaped =
            window.text_system().shape_line(label, s_font_size, {run(label.size(), c.text_muted)});
        shaped.paint({g.x + (g.panes_w - shaped.width()) / 2, fold.ry + s_text_dy}, s_line_height, window);
        hits.push_back({row_box, fold.start});
    }
    return hits;
}

// The overview ruler: one mark per block, and where the view lies in the whole list.
void paint_ruler(const DiffViewInputs& in, ui::Window& window, const Colours& c, const Geometry& g) {
    using engine::RowKind;
    const engine::TextDiff& diff = *in.diff;
    const DisplayList& items = *in.items;
    const float rx = g.x + g.panes_w;
    fill_rect(window, rect(rx, g.y, diff_ruler_width, g.rows_h), c.surface);
    fill_rect(window, rect(rx, g.y, 1, g.rows_h), c.border);

    // Tiny blocks still get a visible mark.
    const double count = static_cast<double>(std::max<std::uint64_t>(g.n, 1));
    for (std::size_t k = 0; k < diff.hunks.size(); ++k) {
        const engine::Hunk& hunk = diff.hunks[k];
        const RowKind kind = diff.rows.kind(hunk.start);
        const ui::Rgba mark = kind == RowKind::Removed ? c.removed_mark
                              : kind == RowKind::Added ? c.added_mark
                                                       : c.changed_mark;
        const std::uint64_t up_to_start = items.count_up_to(hunk.start);
        // Both ends are scaled by rows_h / count: with rows_h 600, count 300, ds 30 and de 40, the
        // mark runs from y + 60 to y + 80, and it is never shorter than 3.
        const std::uint64_t ds = up_to_start > 0 ? up_to_start - 1 : 0;
        const std::uint64_t de = std::max<std::uint64_t>(items.count_up_to(hunk.end - 1), 1);
        const float ty = g.y + static_cast<float>(g.rows_h * static_cast<double>(ds) / count);
        const float by = g.y + static_cast<float>(g.rows_h * static_cast<double>(de) / count);
        const float height = std::max(by, ty + 3) - ty;
        ui::Quad q;
        // The current hunk's mark spans the whole ruler with an accent border; other marks are 8
        // wide, inset by 3.
        if (in.current_hunk == k) {
            q = ui::fill(rect(rx, ty, diff_ruler_width, height), mark);
            q.border_widths = ui::Edges<float>::all(1);
            q.border_color = c.accent;
        } else {
            q = ui::fill(rect(rx + 3, ty, 8, height), mark);
        }
        q.corner_radii = ui::Corners::all(1);
        window.paint_quad(q);
    }

    if (g.n > 0) {
        const double total = static_cast<double>(g.n);
        // The view band covers first to first + visible out of n rows: with 300 rows, first 30 and
        // 30 visible over 600 pixels, it runs from 60 to 120, and it is never shorter than 6.
        const float vy = g.y + static_cast<float>(g.rows_h * static_cast<double>(g.first) / total);
        const float vb =
            g.y +
            static_cast<float>(g.rows_h * static_cast<double>(std::min(g.n, g.first + g.visible)) / total);
        fill_rect(window, rect(rx, vy, diff_ruler_width, std::max(vb, vy + 6) - vy),
                  c.text.with_alpha(0.08f));
    }
}

// Returns the thumb's width, 0 when there is no bar.
float paint_hscroll_bar(ui::Window& window, const Colours& c, const Geometry& g) {
    if (!g.hscroll)
        return 0;
    fill_rect(window, rect(g.x, g.y + g.rows_h, g.panes_w, diff_hscroll_height), c.surface);
    const float usable = g.panes_w - 4;
    const float view = std::max(g.text_w - 8, 1.0f);
    // The thumb's share of the track is view / (view + max_scroll_x), at least min(usable, 24):
    // usable 396, view 392 and max 184 give about 269.5. Dividing by max_scroll_x is reached only
    // when it is above zero.
    const float thumb_w =
        std::clamp(usable * view / (view + g.max_scroll_x), std::min(usable, 24.0f), usable);
    ui::Quad thumb =
        ui::fill(rect(g.x + 2 + g.sx * (usable - thumb_w) / g.max_scroll_x, g.y + g.rows_h + 2, thumb_w, 6),
                 c.border_strong);
    thumb.corner_radii = ui::Corners::all(3);
    window.paint_quad(thumb);
    return thumb_w;
}

} // namespace

void paint_diff_rows(const DiffViewInputs& in, ui::Bounds bounds, ui::Window& window) {
    const Colours c = convert(in.palette, in.colors);
    const Geometry g = layout_geometry(in, bounds, code_char_width(window));

    // The rows' background; rows and folds stay inside it.
    const ui::Bounds rows_area = rect(g.x, g.y, g.panes_w, g.rows_h);
    fill_rect(window, rows_area, c.background);
    window.push_content_mask(rows_area);
    // Fold rows are painted after the divider so they cover it, and all of it stays inside the
    // rows mask.
    const std::vector<NotedFold> folds = paint_text_rows(in, window, c, g);
    // The divider between the panes, under the fold rows.
    fill_rect(window, rect(g.x + g.pane, g.y, 1, g.rows_h), c.border);
    FoldHits hits = paint_fold_rows(window, c, g, folds);
    window.pop_content_mask();

    paint_ruler(in, window, c, g);
    const float thumb_w = paint_hscroll_bar(window, c, g);

    // What the handlers and the next render read.
    TextViewMetrics& m = *in.metrics;
    // Metrics and hits are overwritten on every paint, so handlers see this paint's tracks and
    // fold boxes.
    m.vertical_track = rect(g.x + g.panes_w, g.y, diff_ruler_width, g.rows_h);
    m.horizontal_track = g.hscroll ? rect(g.x, g.y + g.rows_h, g.panes_w, diff_hscroll_height) : ui::Bounds{};
    m.visible_rows = g.visible;
    m.total_rows = g.n;
    m.max_scroll_x = g.max_scroll_x;
    m.thumb_width = thumb_w;
    *in.hits = std::move(hits);
}

} // namespace tavlo::views
