#include "cli/side_by_side.hpp"

#include "cli/report.hpp"
#include "cli/segment_prefetch.hpp"
#include "cli/utf8.hpp"
#include "sys/visible_controls.hpp"

#include <algorithm>
#include <charconv>

namespace tavlo::cli {

using engine::RowKind;
using engine::RowSide;
using engine::Segment;
using engine::WithSegments;

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
constexpr std::string_view s_tab_spaces = "    ";

std::size_t digit_count(std::size_t n) {
    std::size_t d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

bool is_printable_ascii(char ch) {
    return ch >= 0x20 && ch < 0x7F;
}

// One character as written: its own bytes, or the visible form of a control character.
struct Shown {
    std::string_view bytes;
    unsigned width = 0;
};

Shown next_shown(std::string_view text, std::size_t& pos) {
    const sys::VisibleChar ch = sys::next_visible_char(text, pos);
    return {ch.bytes, char_width(ch.c)};
}

// Appends the segments fitted into `width` columns, in one pass over their bytes. The text is copied
// while it fits the full width; only when a character does not fit (the text is wider than the cell) is
// it cut back to width - 1 columns for the "~". The cut falls before the character that filled the last
// column, or before the one that did not fit when none filled it exactly.
void append_fitted(std::string& out, std::span<const Segment> segments, std::size_t width, bool colouring,
                   std::string_view code, bool pad) {
    if (colouring) {
        out += "\x1b[";
        out += code;
        out += 'm';
    }
    std::size_t used = 0;
    std::size_t cut = npos, cut_used = 0;
    bool cut_marked = false;
    bool over = false;
    bool over_marked = false;
    for (const Segment& segment : segments) {
        const bool mark = colouring && segment.changed;
        if (mark)
            out += reverse_on;
        // Copies a run of one-column characters; false when the run does not fit.
        auto put_run = [&](const char* p, std::size_t n) {
            const std::size_t take = std::min(n, width - used);
            if (take > 0 && used + take == width && cut == npos) {
                cut = out.size() + take - 1;
                cut_used = width - 1;
                cut_marked = mark;
            }
            out.append(p, take);
            used += take;
            return take == n;
        };
        const std::string_view text = segment.text;
        const std::size_t size = text.size();
        std::size_t pos = 0;
        while (pos < size) {
            std::size_t run = pos;
            while (run < size && is_printable_ascii(text[run]))
                ++run;
            if (run > pos) {
                if (!put_run(text.data() + pos, run - pos)) {
                    over = true;
                    break;
                }
                pos = run;
                continue;
            }
            if (text[pos] == '\t') {
                if (!put_run(s_tab_spaces.data(), s_tab_spaces.size())) {
                    over = true;
                    break;
                }
                ++pos;
                continue;
            }
            const Shown ch = next_shown(text, pos);
            if (ch.width > 0 && used + ch.width > width) {
                over = true;
                break;
            }
            if (ch.width > 0 && used + ch.width == width && cut == npos) {
                cut = out.size();
                cut_used = used;
                cut_marked = mark;
            }
            out += ch.bytes;
            used += ch.width;
        }
        if (over) {
            over_marked = mark;
            break;
        }
        if (mark)
            out += reverse_off;
    }
    if (over) {
        bool marked = over_marked;
        if (cut != npos) {
            out.resize(cut);
            used = cut_used;
            marked = cut_marked;
        }
        if (marked)
            out += reverse_off;
        out += '~';
        ++used;
    }
    if (colouring)
        out += color_reset;
    if (pad && used < width)
        out.append(width - used, ' ');
}

// Removes the trailing White_Space of out[from, end).
void trim_tail(std::string& out, std::size_t from) {
    std::size_t end = out.size();
    while (end > from) {
        const auto last = static_cast<unsigned char>(out[end - 1]);
        if (last < 0x80) {
            if (!is_white_space(last))
                break;
            --end;
            continue;
        }
        std::size_t start = end - 1;
        while (start > from && end - start < 4 && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80)
            --start;
        std::size_t pos = start;
        const char32_t c = next_char(std::string_view(out).substr(0, end), pos);
        if (pos != end || !is_white_space(c))
            break;
        end = start;
    }
    out.resize(end);
}

void append_right_aligned(std::string& out, std::size_t n, std::size_t width) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    const auto len = static_cast<std::size_t>(result.ptr - digits);
    if (len < width)
        out.append(width - len, ' ');
    out.append(digits, len);
}

// The widest layout built. Every row is padded to the full width, so a width in the billions (as
// --width or COLUMNS allow) would need more memory than any machine has; this is the widest console
// window there is.
constexpr std::size_t max_layout_width = 32767;

struct Layout {
    std::size_t digits = 1;
    std::size_t column = 4;
};

// Every line of both sides appears in the rows, so the largest line number is the longer side's count.
Layout layout_for(std::size_t left_lines, std::size_t right_lines, std::size_t width) {
    const std::size_t largest = std::max(left_lines, right_lines);
    Layout layout;
    layout.digits = largest == 0 ? 1 : digit_count(largest);
    const std::size_t fixed = 2 * layout.digits + 5;
    const std::size_t rest = width > fixed ? width - fixed : 0;
    layout.column = std::max<std::size_t>(rest / 2, 4);
    return layout;
}

// A side's cell; the right cell is written without its padding, which the trim would remove anyway.
void append_side_cell(std::string& out, const Layout& layout, const std::optional<RowSide>& side,
                      std::string_view code, bool on, bool pad) {
    if (!side) {
        if (pad)
            out.append(layout.digits + layout.column + 1, ' ');
        return;
    }
    append_right_aligned(out, side->line_no, layout.digits);
    out += ' ';
    const bool colouring = on && !code.empty();
    if (side->segments) {
        append_fitted(out, *side->segments, layout.column, colouring, code, pad);
    } else {
        const Segment whole{side->text, false};
        append_fitted(out, std::span<const Segment>(&whole, 1), layout.column, colouring, code, pad);
    }
}

} // namespace

unsigned char_width(char32_t c) {
    if (c == '\t')
        return 0;
    if (c <= 0x1F || c == 0x7F)
        return 2; // ^X
    if (c >= 0x80 && c <= 0x9F)
        return 6; // \u{XX}
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
        (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD))
        return 2;
    return 1;
}

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char ch = text[pos];
        if (is_printable_ascii(ch)) {
            ++width;
            ++pos;
            continue;
        }
        width += char_width(next_char(text, pos));
    }
    return width;
}

std::string expand_tabs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '\t')
            out += s_tab_spaces;
        else
            out += ch;
    }
    return out;
}

std::string fit_cell(std::span<const Segment> segments, std::size_t width,
                     std::optional<std::string_view> code, bool on) {
    std::string out;
    append_fitted(out, segments, width, code.has_value() && on, code.value_or(""), true);
    return out;
}

std::string fit_header(std::string_view name, std::size_t width, bool on) {
    (void)on; // headers are fitted without colour; the whole header line is coloured afterwards
    std::string fitted;
    if (display_width(name) <= width) {
        fitted = sys::show_controls(name);
    } else {
        // The longest tail that fits in width - 1 columns, collected from the end.
        std::vector<Shown> chars;
        std::size_t pos = 0;
        while (pos < name.size())
            chars.push_back(next_shown(name, pos));
        const std::size_t budget = width > 0 ? width - 1 : 0;
        std::size_t used = 0;
        std::size_t first = chars.size();
        while (first > 0) {
            const unsigned w = chars[first - 1].width;
            if (w > 0 && used + w > budget)
                break;
            used += w;
            --first;
        }
        fitted.push_back('~');
        for (std::size_t i = first; i < chars.size(); ++i)
            fitted += chars[i].bytes;
    }
    const Segment whole{fitted, false};
    return fit_cell(std::span<const Segment>(&whole, 1), width, std::nullopt, false);
}

void trim_trailing_white_space(std::string& text) {
    trim_tail(text, 0);
}

void write_side_by_side(const ReportContext& context, const Comparison& comparison,
                        const std::vector<std::string>& meta, const std::string& left_name,
                        const engine::DecodedText& left, const std::string& right_name,
                        const engine::DecodedText& right, ReportSink& out) {
    const bool on = context.color;
    std::string strict_lines;
    if (context.options.strict && !meta.empty())
        push_strict_differences(context, meta, strict_lines);
    // Without hunks (only non-content differences under --strict) there is no header line, only the
    // --strict lines, which otherwise follow the header line.
    if (comparison.diff.hunks.empty()) {
        out.append(strict_lines);
        return;
    }
    const std::string left_header = header_name(context, left_name, left.encoding, left.line_ending, meta);
    const std::string right_header =
        header_name(context, right_name, right.encoding, right.line_ending, meta);
    const Layout layout =
        layout_for(left.lines.size(), right.lines.size(), std::min(context.width, max_layout_width));
    const std::size_t cell = layout.digits + layout.column + 1;
    std::string header = fit_header(left_header, cell, on) + "   " + fit_header(right_header, cell, on);
    trim_trailing_white_space(header);
    header = colorize(header, "1", on);
    header += '\n';
    header += strict_lines;
    std::string separator;
    if (layout.digits > 3)
        separator.append(layout.digits - 3, ' ');
    separator += "...";
    separator = colorize(separator, "2", on);
    separator += '\n';
    const std::vector<DisplayBlock> blocks = display_blocks(comparison, context.options.context);

    // Without colour there is no in-line highlight, so the segments are never built. With colour they
    // come from the prefetch, not from the comparison's table, which would keep them all.
    const engine::DiffRows& rows = comparison.diff.rows;
    std::optional<SegmentPrefetch> prefetch;
    if (on && comparison.diff.changed > 0) {
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        ranges.reserve(blocks.size());
        for (const DisplayBlock& block : blocks)
            ranges.emplace_back(block.start, block.end);
        prefetch.emplace(rows, std::move(ranges));
    }
    // Each row is laid out in one buffer, reused from row to row, then handed to the sink. Room for the
    // widest row up front, so that it does not grow on the way (a huge --width is not reserved for).
    std::string row;
    row.reserve(std::min<std::size_t>(2 * cell + 4, 4096) * 4 + 64);

    out.append(header);
    std::size_t nth = 0;
    bool first_block = true;
    for (const DisplayBlock& block : blocks) {
        if (!out.open())
            return; // nobody reads any more
        if (!first_block)
            out.append(separator);
        first_block = false;
        for (std::size_t i = block.start; i < block.end; ++i, ++nth) {
            const RowKind kind = comparison.strict_row == i ? RowKind::Changed : rows.kind(i);
            std::string_view left_code, right_code;
            std::string_view mark = " ";
            switch (kind) {
            case RowKind::Same:
                break;
            case RowKind::Changed:
                mark = "|";
                left_code = "31";
                right_code = "32";
                break;
            case RowKind::Removed:
                mark = "<";
                left_code = "31";
                break;
            case RowKind::Added:
                mark = ">";
                right_code = "32";
                break;
            }
            std::optional<RowSide> left_side = rows.left(i, WithSegments::No);
            std::optional<RowSide> right_side = rows.right(i, WithSegments::No);
            if (prefetch && rows.kind(i) == RowKind::Changed) {
                const RowSegments segments = prefetch->segments(nth, i);
                left_side->segments = segments.left;
                right_side->segments = segments.right;
            }
            row.clear();
            append_side_cell(row, layout, left_side, left_code, on, true);
            row += ' ';
            if (kind == RowKind::Same || !on) {
                row += mark;
            } else {
                row += "\x1b[36m";
                row += mark;
                row += color_reset;
            }
            row += ' ';
            append_side_cell(row, layout, right_side, right_code, on, false);
            trim_tail(row, 0);
            row += '\n';
            out.append(row);
        }
    }
}

} // namespace tavlo::cli
