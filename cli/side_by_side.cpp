#include "cli/side_by_side.hpp"

#include "cli/report.hpp"
#include "cli/utf8.hpp"

#include <algorithm>

namespace tavlo::cli {

using engine::DiffRow;
using engine::RowKind;
using engine::RowSide;
using engine::Segment;

namespace {

std::size_t digit_count(std::size_t n) {
    std::size_t d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

std::string pad_left(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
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

std::string side_cell(const Layout& layout, const std::optional<RowSide>& side,
                      std::optional<std::string_view> code, bool on) {
    if (!side)
        return std::string(layout.digits + layout.column + 1, ' ');
    std::string out = pad_left(std::to_string(side->line_no), layout.digits);
    out += ' ';
    if (side->segments) {
        out += fit_cell(*side->segments, layout.column, code, on);
    } else {
        const Segment whole{side->text, false};
        out += fit_cell(std::span<const Segment>(&whole, 1), layout.column, code, on);
    }
    return out;
}

} // namespace

unsigned char_width(char32_t c) {
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F))
        return 0;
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
        // ASCII fast path: most lines of most files.
        auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            width += (byte <= 0x1F || byte == 0x7F) ? 0 : 1;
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
            out += "    ";
        else
            out += ch;
    }
    return out;
}

std::string fit_cell(std::span<const Segment> segments, std::size_t width,
                     std::optional<std::string_view> code, bool on) {
    const bool colouring = code.has_value() && on;
    std::string out;
    if (colouring) {
        out += "\x1b[";
        out += *code;
        out += 'm';
    }
    std::vector<std::string> expanded;
    expanded.reserve(segments.size());
    std::size_t total = 0;
    for (const Segment& segment : segments) {
        expanded.push_back(expand_tabs(segment.text));
        total += display_width(expanded.back());
    }
    const std::size_t limit = total <= width ? width : (width > 0 ? width - 1 : 0);
    std::size_t used = 0;
    bool ended = false;
    for (std::size_t s = 0; s < segments.size() && !ended; ++s) {
        const bool mark = colouring && segments[s].changed;
        if (mark)
            out += reverse_on;
        const std::string& text = expanded[s];
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t start = pos;
            unsigned w = char_width(next_char(text, pos));
            if (w > 0 && used + w > limit) {
                ended = true;
                break;
            }
            used += w;
            out.append(text, start, pos - start);
        }
        if (mark)
            out += reverse_off;
    }
    if (total > width) {
        out += '~';
        used += 1;
    }
    if (colouring)
        out += color_reset;
    if (used < width)
        out.append(width - used, ' ');
    return out;
}

std::string fit_header(std::string_view name, std::size_t width, bool on) {
    (void)on; // headers are fitted without colour; the whole header line is coloured afterwards
    std::string fitted;
    if (display_width(name) <= width) {
        fitted = std::string(name);
    } else {
        // Collect the longest tail that fits in width - 1 columns, from the end.
        std::vector<std::pair<std::size_t, std::size_t>> chars; // byte start, byte length
        std::vector<unsigned> widths;
        std::size_t pos = 0;
        while (pos < name.size()) {
            std::size_t start = pos;
            widths.push_back(char_width(next_char(name, pos)));
            chars.emplace_back(start, pos - start);
        }
        const std::size_t budget = width > 0 ? width - 1 : 0;
        std::size_t used = 0;
        std::size_t first = chars.size();
        while (first > 0) {
            unsigned w = widths[first - 1];
            if (w > 0 && used + w > budget)
                break;
            used += w;
            --first;
        }
        fitted = "~";
        if (first < chars.size())
            fitted.append(name.substr(chars[first].first));
    }
    const Segment whole{fitted, false};
    return fit_cell(std::span<const Segment>(&whole, 1), width, std::nullopt, false);
}

void trim_trailing_white_space(std::string& text) {
    std::size_t keep = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            ++pos;
            if (!is_white_space(byte))
                keep = pos;
            continue;
        }
        char32_t c = next_char(text, pos);
        if (!is_white_space(c))
            keep = pos;
    }
    text.resize(keep);
}

std::string write_side_by_side(const ReportContext& context, const Comparison& comparison,
                               const std::vector<std::string>& meta, const std::string& left_name,
                               const engine::DecodedText& left, const std::string& right_name,
                               const engine::DecodedText& right) {
    const bool on = context.color;
    const std::string left_header = header_name(context, left_name, left.encoding, left.line_ending, meta);
    const std::string right_header =
        header_name(context, right_name, right.encoding, right.line_ending, meta);
    std::string out;
    if (!comparison.diff.hunks.empty()) {
        const Layout layout =
            layout_for(left.lines.size(), right.lines.size(), std::min(context.width, max_layout_width));
        const std::size_t cell = layout.digits + layout.column + 1;
        std::string header = fit_header(left_header, cell, on) + "   " + fit_header(right_header, cell, on);
        trim_trailing_white_space(header);
        out += colorize(header, "1", on);
        out += '\n';

        bool first_block = true;
        for (const DisplayBlock& block : display_blocks(comparison, context.options.context)) {
            if (!first_block) {
                out += colorize(pad_left("...", layout.digits), "2", on);
                out += '\n';
            }
            first_block = false;
            for (std::size_t i = block.start; i < block.end; ++i) {
                const DiffRow row = comparison.row(i);
                std::optional<std::string_view> left_code, right_code;
                std::string_view mark = " ";
                switch (row.kind) {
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
                std::string line = side_cell(layout, row.left, left_code, on);
                line += ' ';
                line += row.kind == RowKind::Same ? std::string(mark) : colorize(mark, "36", on);
                line += ' ';
                line += side_cell(layout, row.right, right_code, on);
                trim_trailing_white_space(line);
                out += line;
                out += '\n';
            }
        }
    }
    if (context.options.strict && !meta.empty()) {
        std::string strict_lines;
        push_strict_differences(context, meta, strict_lines);
        auto newline = out.find('\n');
        if (newline == std::string::npos)
            out += strict_lines;
        else
            out.insert(newline + 1, strict_lines);
    }
    return out;
}

} // namespace tavlo::cli
