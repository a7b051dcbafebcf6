#include "cli/report.hpp"
#include "engine/bytes.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace tavlo::cli {

namespace {

constexpr std::size_t row_bytes = 16;

bool in_ranges(const engine::ByteDiff& diff, std::uint64_t offset) {
    auto it = std::upper_bound(diff.ranges.begin(), diff.ranges.end(), offset,
                               [](std::uint64_t value, const auto& range) { return value < range.first; });
    if (it == diff.ranges.begin())
        return false;
    --it;
    return offset < it->second;
}

std::string hex_row(const engine::ByteDiff& diff, std::string_view bytes, std::size_t row, bool mark) {
    const std::size_t base = row * row_bytes;
    std::string hex, chars;
    for (std::size_t k = 0; k < row_bytes; ++k) {
        const std::size_t offset = base + k;
        if (k > 0)
            hex += ' ';
        if (offset >= bytes.size()) {
            hex += "  ";
            chars += ' ';
            continue;
        }
        auto byte = static_cast<unsigned char>(bytes[offset]);
        const bool highlight = mark && in_ranges(diff, offset);
        if (highlight) {
            hex += reverse_on;
            chars += reverse_on;
        }
        hex += fmt::format("{:02x}", byte);
        chars += (byte >= 0x20 && byte <= 0x7E) ? static_cast<char>(byte) : '.';
        if (highlight) {
            hex += reverse_off;
            chars += reverse_off;
        }
    }
    return fmt::format("{:08x}  {}  |{}|", base, hex, chars);
}

} // namespace

std::string write_hex_dump(const ReportContext& context, const engine::ByteDiff& diff, std::string_view left,
                           std::string_view right) {
    const bool on = context.color;
    const std::size_t c = std::min<std::size_t>(context.options.context, 3);
    const std::uint64_t longest = std::max<std::uint64_t>(diff.left_len, diff.right_len);
    const std::uint64_t row_count = (longest + row_bytes - 1) / row_bytes;

    struct Block {
        std::uint64_t first, end;
    };
    std::vector<Block> blocks;
    for (const auto& [s, e] : diff.ranges) {
        std::uint64_t first_row = s / row_bytes;
        std::uint64_t first = first_row > c ? first_row - c : 0;
        std::uint64_t end = std::min<std::uint64_t>(row_count, (e - 1) / row_bytes + c + 1);
        if (!blocks.empty() && blocks.back().end >= first)
            blocks.back().end = std::max(blocks.back().end, end);
        else
            blocks.push_back({first, end});
    }

    std::string out;
    for (const Block& block : blocks) {
        out += colorize(fmt::format("@@ 0x{:08X} @@", block.first * row_bytes), "36", on);
        out += '\n';
        for (std::uint64_t row = block.first; row < block.end; ++row) {
            const std::uint64_t base = row * row_bytes;
            // Does any offset of the row lie in a range?
            auto it = std::lower_bound(
                diff.ranges.begin(), diff.ranges.end(), base,
                [](const auto& range, std::uint64_t value) { return range.second <= value; });
            const bool differs = it != diff.ranges.end() && it->first < base + row_bytes;
            if (!differs) {
                out += ' ';
                out += hex_row(diff, left, row, false);
                out += '\n';
                continue;
            }
            if (left.size() > base) {
                out += colorize("-" + hex_row(diff, left, row, on), "31", on);
                out += '\n';
            }
            if (right.size() > base) {
                out += colorize("+" + hex_row(diff, right, row, on), "32", on);
                out += '\n';
            }
        }
    }
    return out;
}

Report write_binary_report(const ReportContext& context, const InputFile& left, const InputFile& right,
                           const std::string& left_name, const std::string& right_name) {
    const auto& ct = context.cli_texts;
    const auto& gt = context.gui_texts;
    const engine::ByteDiff diff = engine::compare_bytes(left.bytes, right.bytes);
    Report report;
    report.has_differences = !diff.ranges.empty();
    const OutputFormat format = context.options.format;
    if (format == OutputFormat::Quiet)
        return report;
    if (format != OutputFormat::Stat && !report.has_differences)
        return report;

    std::string& out = report.text;
    if (format != OutputFormat::Stat) {
        out += colorize(ct.binary_files_differ(left_name, right_name), "1", context.color);
        out += '\n';
    }
    out += fmt::format("{}: {} ({})\n", ct.left_label, left_name, gt.n_bytes(diff.left_len));
    out += fmt::format("{}: {} ({})\n", ct.right_label, right_name, gt.n_bytes(diff.right_len));
    if (!report.has_differences) {
        out += ct.no_differences_cli;
        out += '\n';
        return report;
    }
    std::uint64_t amount = 0;
    for (const auto& [s, e] : diff.ranges)
        amount += e - s;
    const std::uint64_t first = diff.ranges.front().first;
    out += ct.binary_first_difference_cli(fmt::format("{:08X}", first), first, gt.n_bytes(amount),
                                          diff.ranges.size());
    out += '\n';
    if (context.options.hex && format != OutputFormat::Stat)
        out += write_hex_dump(context, diff, left.bytes, right.bytes);
    return report;
}

} // namespace tavlo::cli
