#include "cli/report.hpp"

#include "catalog/meta_text.hpp"
#include "sys/visible_controls.hpp"

#include <algorithm>
#include <charconv>

namespace tavlo::cli {

using engine::DiffRow;
using engine::RowKind;
using engine::RowSide;

std::string join_texts(const std::vector<std::string>& items, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += sep;
        out += items[i];
    }
    return out;
}

std::string colorize(std::string_view text, std::string_view code, bool on) {
    if (!on || text.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size() + code.size() + 7);
    out += "\x1b[";
    out += code;
    out += 'm';
    out += text;
    out += color_reset;
    return out;
}

namespace {

constexpr std::string_view no_newline_text = "\\ No newline at end of file";

// colorize into the sink, without a temporary text.
void append_colored(ReportSink& out, std::string_view text, std::string_view code, bool on) {
    if (!on || text.empty()) {
        out.append(text);
        return;
    }
    out.append("\x1b[");
    out.append(code);
    out.push('m');
    out.append(text);
    out.append(color_reset);
}

// unified_line without a temporary for the uncoloured case.
void append_unified_line(ReportSink& out, std::string_view marker, const RowSide& side, std::string_view code,
                         bool on) {
    if (on) {
        out.append(unified_line(marker, side, code, on));
        return;
    }
    out.append(marker);
    out.append(side.text);
}

void push_no_newline_marker(const ReportContext& context, ReportSink& out) {
    append_colored(out, no_newline_text, "2", context.color);
    out.push('\n');
}

// Everything that allocates happens before the first append (the headers, the --strict lines, the
// blocks); the walk over the rows then only copies line texts into the sink. Uncoloured lines never
// build segments, so an uncoloured report can stream.
void write_unified(const ReportContext& context, const Comparison& comparison,
                   const std::vector<std::string>& meta, const std::string& left_name,
                   const engine::DecodedText& left, const std::string& right_name,
                   const engine::DecodedText& right, ReportSink& out) {
    const bool on = context.color;
    // A name could otherwise forge header or hunk lines, or reach the terminal as an escape sequence.
    std::string head;
    head += colorize(
        "--- " + sys::show_controls(header_name(context, left_name, left.encoding, left.line_ending, meta)),
        "1", on);
    head += '\n';
    head += colorize("+++ " + sys::show_controls(
                                  header_name(context, right_name, right.encoding, right.line_ending, meta)),
                     "1", on);
    head += '\n';
    push_strict_differences(context, meta, head);
    const std::vector<DisplayBlock> blocks = display_blocks(comparison, context.options.context);
    out.append(head);

    const std::size_t left_count = left.lines.size();
    const std::size_t right_count = right.lines.size();
    // Rows are fetched one side at a time: building whole rows for a block of a million changed lines
    // would cost more than writing them.
    auto kind = [&comparison](std::size_t i) {
        return comparison.strict_row == i ? RowKind::Changed : comparison.diff.rows.kind(i);
    };
    // Segments only matter to coloured lines; without colour they are never built.
    const auto with = on ? engine::WithSegments::Yes : engine::WithSegments::No;
    auto side_of = [&comparison, with](std::size_t i, Side side) {
        if (comparison.strict_row == i) {
            const DiffRow row = comparison.row(i);
            return side == Side::Left ? row.left : row.right;
        }
        return side == Side::Left ? comparison.diff.rows.left(i, with) : comparison.diff.rows.right(i, with);
    };
    for (const DisplayBlock& block : blocks) {
        if (!out.open())
            return; // nobody reads any more
        char header[2 * hunk_range_room + 16];
        char* at = header;
        auto put = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
        put("@@ -");
        at = hunk_range(at, comparison, block.start, block.end, Side::Left);
        put(" +");
        at = hunk_range(at, comparison, block.start, block.end, Side::Right);
        put(" @@");
        append_colored(out, std::string_view(header, static_cast<std::size_t>(at - header)), "36", on);
        out.push('\n');
        std::size_t i = block.start;
        while (i < block.end) {
            if (kind(i) == RowKind::Same) {
                const auto same = comparison.diff.rows.left(i, engine::WithSegments::No);
                out.push(' ');
                out.append(same->text);
                out.push('\n');
                if (same->line_no == left_count && !left.final_newline)
                    push_no_newline_marker(context, out);
                ++i;
                continue;
            }
            std::size_t run_end = i;
            while (run_end < block.end && kind(run_end) != RowKind::Same)
                ++run_end;
            for (std::size_t k = i; k < run_end; ++k) {
                const auto side = side_of(k, Side::Left);
                if (!side)
                    continue;
                append_unified_line(out, "-", *side, "31", on);
                out.push('\n');
                if (side->line_no == left_count && !left.final_newline)
                    push_no_newline_marker(context, out);
            }
            for (std::size_t k = i; k < run_end; ++k) {
                const auto side = side_of(k, Side::Right);
                if (!side)
                    continue;
                append_unified_line(out, "+", *side, "32", on);
                out.push('\n');
                if (side->line_no == right_count && !right.final_newline)
                    push_no_newline_marker(context, out);
            }
            i = run_end;
        }
    }
}

std::string write_stat(const ReportContext& context, const Comparison& comparison,
                       const std::vector<std::string>& meta, const std::string& left_name,
                       const engine::DecodedText& left, const std::string& right_name,
                       const engine::DecodedText& right) {
    const auto& ct = context.cli_texts;
    const auto& gt = context.gui_texts;
    std::string out;
    out += ct.stat_side(
        std::string(ct.left_label), sys::show_controls(left_name), catalog::encoding_name(left.encoding, gt),
        catalog::line_ending_name(left.line_ending, gt), left.lines.size(), left.final_newline);
    out += ct.stat_side(std::string(ct.right_label), sys::show_controls(right_name),
                        catalog::encoding_name(right.encoding, gt),
                        catalog::line_ending_name(right.line_ending, gt), right.lines.size(),
                        right.final_newline);
    const bool strict = context.options.strict;
    if (!comparison.diff.hunks.empty()) {
        out += ct.stat_summary(comparison.diff.hunks.size(), comparison.diff.changed, comparison.diff.removed,
                               comparison.diff.added);
        if (!meta.empty()) {
            if (strict) {
                push_strict_differences(context, meta, out);
            } else {
                out += ct.other_differences_cli(join_texts(meta, gt.list_separator));
                out += '\n';
            }
        }
        return out;
    }
    if (!meta.empty()) {
        if (strict) {
            push_strict_differences(context, meta, out);
        } else {
            out += ct.no_differences_but(join_texts(meta, gt.list_separator));
            out += '\n';
        }
    } else {
        out += ct.no_differences_cli;
        out += '\n';
    }
    return out;
}

} // namespace

std::string header_name(const ReportContext& context, const std::string& name, engine::TextEncoding encoding,
                        engine::LineEnding line_ending, const std::vector<std::string>& meta) {
    if (!context.options.strict || meta.empty())
        return name;
    const auto& gt = context.gui_texts;
    std::string out = name;
    out += " (";
    out += catalog::encoding_name(encoding, gt);
    out += gt.list_separator;
    out += catalog::line_ending_name(line_ending, gt);
    out += ')';
    return out;
}

void push_strict_differences(const ReportContext& context, const std::vector<std::string>& meta,
                             std::string& out) {
    if (!context.options.strict)
        return;
    for (const std::string& text : meta) {
        out += colorize(context.cli_texts.strict_difference(text), "36", context.color);
        out += '\n';
    }
}

engine::DiffRow Comparison::row(std::size_t i) const {
    DiffRow row = diff.rows[i];
    if (strict_row && *strict_row == i) {
        row.kind = RowKind::Changed;
        row.hunk = strict_hunk;
    }
    return row;
}

std::vector<DisplayBlock> display_blocks(const Comparison& comparison, std::size_t context_lines) {
    std::vector<DisplayBlock> blocks;
    const std::size_t row_count = comparison.size();
    for (const auto& hunk : comparison.diff.hunks) {
        std::size_t a = hunk.start > context_lines ? hunk.start - context_lines : 0;
        std::size_t b = row_count - hunk.end > context_lines ? hunk.end + context_lines : row_count;
        if (!blocks.empty() && blocks.back().end >= a) {
            blocks.back().end = std::max(blocks.back().end, b);
        } else {
            blocks.push_back({a, b});
        }
    }
    return blocks;
}

char* hunk_range(char* at, const Comparison& comparison, std::size_t start, std::size_t end, Side side) {
    const engine::DiffRows& rows = comparison.diff.rows;
    auto side_of = [&rows, side](std::size_t i) {
        return side == Side::Left ? rows.left(i, engine::WithSegments::No)
                                  : rows.right(i, engine::WithSegments::No);
    };
    auto number = [&at](std::size_t n) { at = std::to_chars(at, at + 20, n).ptr; };
    std::size_t count = 0;
    std::size_t first = 0;
    for (std::size_t i = start; i < end; ++i) {
        const auto s = side_of(i);
        if (!s)
            continue;
        if (count == 0)
            first = s->line_no;
        ++count;
    }
    if (count >= 1) {
        number(first);
        if (count > 1) {
            *at++ = ',';
            number(count);
        }
        return at;
    }
    std::size_t before = 0;
    for (std::size_t i = start; i > 0; --i) {
        if (const auto s = side_of(i - 1)) {
            before = s->line_no;
            break;
        }
    }
    number(before);
    *at++ = ',';
    *at++ = '0';
    return at;
}

std::string hunk_range(const Comparison& comparison, std::size_t start, std::size_t end, Side side) {
    char text[hunk_range_room];
    return std::string(text, hunk_range(text, comparison, start, end, side));
}

std::string unified_line(std::string_view marker, const RowSide& side, std::string_view code, bool on) {
    if (!on || !side.segments)
        return colorize(std::string(marker).append(side.text), code, on);
    std::string out = "\x1b[";
    out += code;
    out += 'm';
    out += marker;
    for (const auto& segment : *side.segments) {
        if (segment.changed) {
            out += reverse_on;
            out += segment.text;
            out += reverse_off;
        } else {
            out += segment.text;
        }
    }
    out += color_reset;
    return out;
}

namespace {

// Turns the Same row `row` into a changed row in a block of its own.
void mark_changed(Comparison& comparison, std::size_t row) {
    auto& hunks = comparison.diff.hunks;
    auto at =
        std::find_if(hunks.begin(), hunks.end(), [row](const engine::Hunk& h) { return h.start > row; });
    comparison.strict_hunk = static_cast<std::size_t>(at - hunks.begin());
    hunks.insert(at, engine::Hunk{row, row + 1});
    comparison.strict_row = row;
    comparison.diff.changed += 1;
}

} // namespace

void mark_strict_last_line(Comparison& comparison, const engine::DecodedText& left,
                           const engine::DecodedText& right) {
    if (left.lines.empty() || right.lines.empty() || left.final_newline == right.final_newline)
        return;
    // Only a row that holds the last line of both sides qualifies, and no row can follow such a row:
    // the last row is the only candidate.
    const engine::DiffRows& rows = comparison.diff.rows;
    if (rows.size() == 0)
        return;
    const std::size_t last = rows.size() - 1;
    if (rows.kind(last) != RowKind::Same)
        return;
    const auto l = rows.left(last, engine::WithSegments::No);
    const auto r = rows.right(last, engine::WithSegments::No);
    if (l->line_no == left.lines.size() && r->line_no == right.lines.size())
        mark_changed(comparison, last);
}

void mark_unpaired_unterminated_last_line(Comparison& comparison, const engine::DecodedText& left,
                                          const engine::DecodedText& right) {
    if (left.lines.empty() || right.lines.empty() || left.final_newline || right.final_newline)
        return;
    // The last line of each side lacks its line break and must show the no-newline marker of that side
    // alone. When its row is Same and its partner is not also the other side's last line, a context line
    // cannot say so (a context line's marker speaks for both sides, and only the left is tested): the row
    // becomes Changed, in a block of its own. Otherwise the report would lose the missing line break, and
    // applying it as a patch would give a different file.
    const engine::DiffRows& rows = comparison.diff.rows;
    for (const Side open : {Side::Left, Side::Right}) {
        const engine::DecodedText& text = open == Side::Left ? left : right;
        const engine::DecodedText& other = open == Side::Left ? right : left;
        for (std::size_t i = rows.size(); i > 0; --i) {
            const auto side = open == Side::Left ? rows.left(i - 1, engine::WithSegments::No)
                                                 : rows.right(i - 1, engine::WithSegments::No);
            if (!side || side->line_no != text.lines.size())
                continue;
            if (rows.kind(i - 1) != RowKind::Same)
                break;
            const auto partner = open == Side::Left ? rows.right(i - 1, engine::WithSegments::No)
                                                    : rows.left(i - 1, engine::WithSegments::No);
            if (partner->line_no == other.lines.size())
                break;
            mark_changed(comparison, i - 1);
            return;
        }
    }
}

bool write_report(const ReportContext& context, const InputFile& left, const InputFile& right,
                  const std::string& left_name, const std::string& right_name, ReportSink& out) {
    if (!left.decoded || !right.decoded) {
        Report binary = write_binary_report(context, left, right, left_name, right_name);
        out.append(binary.text);
        return binary.has_differences;
    }
    const CliOptions& options = context.options;
    const engine::DecodedText& l = *left.decoded;
    const engine::DecodedText& r = *right.decoded;
    Comparison comparison{
        engine::compare_lines(l.lines, r.lines, options.ignore_whitespace, options.ignore_case),
        std::nullopt};
    std::vector<std::string> meta = catalog::describe_meta_diffs(context.gui_texts, l, r);
    // Under --strict a different final line break shows as a changed last line in every format, when the
    // last lines of both sides are partners. Missing final line breaks on both sides whose last lines are
    // not partners are a matter of the unified format only, which must stay a valid patch; the other
    // formats show the rows as compared.
    if (options.strict)
        mark_strict_last_line(comparison, l, r);
    if (options.format == OutputFormat::Unified)
        mark_unpaired_unterminated_last_line(comparison, l, r);

    const bool has_differences = !comparison.diff.hunks.empty() || (options.strict && !meta.empty());
    switch (options.format) {
    case OutputFormat::Quiet:
        break;
    case OutputFormat::Stat:
        out.append(write_stat(context, comparison, meta, left_name, l, right_name, r));
        break;
    case OutputFormat::Unified:
        if (has_differences)
            write_unified(context, comparison, meta, left_name, l, right_name, r, out);
        break;
    case OutputFormat::SideBySide:
        if (has_differences)
            write_side_by_side(context, comparison, meta, left_name, l, right_name, r, out);
        break;
    }
    return has_differences;
}

Report write_report(const ReportContext& context, const InputFile& left, const InputFile& right,
                    const std::string& left_name, const std::string& right_name) {
    ReportSink out;
    Report report;
    report.has_differences = write_report(context, left, right, left_name, right_name, out);
    report.text = out.take();
    return report;
}

} // namespace tavlo::cli
