#include "cli/byte_source.hpp"
#include "cli/report.hpp"
#include "cli/run.hpp"
#include "engine/bytes.hpp"
#include "sys/visible_controls.hpp"

#include <algorithm>
#include <bit>
#include <fmt/format.h>

namespace tavlo::cli {

namespace {

constexpr std::size_t row_bytes = 16;
// Pieces of the byte comparison: both sides' buffers stay in the processor's cache.
constexpr std::size_t s_compare_piece = std::size_t(256) << 10;
// Where only "do they differ" is asked, the pieces start small and grow with the offset: faulting in a
// fresh page of a read buffer costs far more than reading a page of the file into one already there, so
// a difference near the start is found with a buffer of a few pages, while two long equal files still go
// in pieces of s_compare_piece from 16 MiB on.
constexpr std::size_t s_first_quiet_piece = std::size_t(16) << 10;
// A piece doubles once the offset is this many times its size.
constexpr std::uint64_t s_quiet_growth = 64;
// Rows of the hex dump read back at a time.
constexpr std::size_t s_dump_rows = 4096;

struct SourceError {
    Side side;
    ReadFailure failure;
};

bool in_ranges(const engine::ByteDiff& diff, std::uint64_t offset) {
    auto it = std::upper_bound(diff.ranges.begin(), diff.ranges.end(), offset,
                               [](std::uint64_t value, const auto& range) { return value < range.first; });
    if (it == diff.ranges.begin())
        return false;
    --it;
    return offset < it->second;
}

// `bytes` are the row's own bytes (fewer than 16 at a side's end, none past it).
void append_hex_row(std::string& out, const engine::ByteDiff& diff, std::string_view bytes,
                    std::uint64_t base, bool mark) {
    constexpr char digits[] = "0123456789abcdef";
    std::string hex, chars;
    for (std::size_t k = 0; k < row_bytes; ++k) {
        if (k > 0)
            hex += ' ';
        if (k >= bytes.size()) {
            hex += "  ";
            chars += ' ';
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[k]);
        const bool highlight = mark && in_ranges(diff, base + k);
        if (highlight) {
            hex += reverse_on;
            chars += reverse_on;
        }
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
        chars += (byte >= 0x20 && byte <= 0x7E) ? static_cast<char>(byte) : '.';
        if (highlight) {
            hex += reverse_off;
            chars += reverse_off;
        }
    }
    fmt::format_to(std::back_inserter(out), "{:08x}  {}  |{}|", base, hex, chars);
}

std::string_view row_of(std::string_view batch, std::uint64_t batch_base, std::uint64_t base) {
    const std::uint64_t at = base - batch_base;
    if (at >= batch.size())
        return {};
    return batch.substr(static_cast<std::size_t>(at), row_bytes);
}

sys::expected<std::string, SourceError> hex_dump(const ReportContext& context, const engine::ByteDiff& diff,
                                                 const ByteSource& left, const ByteSource& right) {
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
    std::string left_buffer, right_buffer, line;
    for (const Block& block : blocks) {
        out += colorize(fmt::format("@@ 0x{:08X} @@", block.first * row_bytes), "36", on);
        out += '\n';
        // Only the rows shown are read, a batch at a time.
        for (std::uint64_t batch = block.first; batch < block.end; batch += s_dump_rows) {
            const std::uint64_t batch_end = std::min<std::uint64_t>(block.end, batch + s_dump_rows);
            const std::uint64_t batch_base = batch * row_bytes;
            const std::size_t length = static_cast<std::size_t>((batch_end - batch) * row_bytes);
            auto left_bytes = left.piece(batch_base, length, left_buffer);
            if (!left_bytes)
                return sys::unexpected(SourceError{Side::Left, std::move(left_bytes.error())});
            auto right_bytes = right.piece(batch_base, length, right_buffer);
            if (!right_bytes)
                return sys::unexpected(SourceError{Side::Right, std::move(right_bytes.error())});
            for (std::uint64_t row = batch; row < batch_end; ++row) {
                const std::uint64_t base = row * row_bytes;
                // Does any offset of the row lie in a range?
                auto it = std::lower_bound(
                    diff.ranges.begin(), diff.ranges.end(), base,
                    [](const auto& range, std::uint64_t value) { return range.second <= value; });
                const bool differs = it != diff.ranges.end() && it->first < base + row_bytes;
                if (!differs) {
                    out += ' ';
                    append_hex_row(out, diff, row_of(*left_bytes, batch_base, base), base, false);
                    out += '\n';
                    continue;
                }
                if (diff.left_len > base) {
                    line.clear();
                    line.push_back('-');
                    append_hex_row(line, diff, row_of(*left_bytes, batch_base, base), base, on);
                    out += colorize(line, "31", on);
                    out += '\n';
                }
                if (diff.right_len > base) {
                    line.clear();
                    line.push_back('+');
                    append_hex_row(line, diff, row_of(*right_bytes, batch_base, base), base, on);
                    out += colorize(line, "32", on);
                    out += '\n';
                }
            }
        }
    }
    return out;
}

// The length of a source from `offset` on, read to its end.
sys::expected<std::uint64_t, ReadFailure> read_to_end(const ByteSource& source, std::uint64_t offset,
                                                      std::string& buffer) {
    for (;;) {
        auto got = source.piece(offset, s_compare_piece, buffer);
        if (!got)
            return sys::unexpected(std::move(got.error()));
        offset += got->size();
        if (got->size() < s_compare_piece)
            return offset;
    }
}

// The length of a source that goes on past `offset`: its measured size when that shows true, else what
// reading it to its end finds. A large file longer than its partner is then not read past their common
// end only to learn where it ends.
sys::expected<std::uint64_t, ReadFailure> length_past(const ByteSource& source, std::uint64_t offset,
                                                      std::string& buffer) {
    auto known = source.known_length();
    if (!known)
        return sys::unexpected(std::move(known.error()));
    if (*known)
        return **known;
    return read_to_end(source, offset, buffer);
}

std::size_t quiet_piece(std::uint64_t offset) {
    const std::uint64_t grown = std::bit_floor(offset / s_quiet_growth);
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(grown, s_first_quiet_piece, s_compare_piece));
}

// Whether the two sources differ at all: stops at the first difference, and reads nothing more when
// their lengths are known to differ.
sys::expected<bool, SourceError> sources_differ(const ByteSource& left, const ByteSource& right) {
    auto left_length = left.known_length();
    if (!left_length)
        return sys::unexpected(SourceError{Side::Left, std::move(left_length.error())});
    auto right_length = right.known_length();
    if (!right_length)
        return sys::unexpected(SourceError{Side::Right, std::move(right_length.error())});
    if (*left_length && *right_length && **left_length != **right_length)
        return true;
    engine::ByteComparer comparer(false);
    std::string left_buffer, right_buffer;
    for (std::uint64_t offset = 0;;) {
        const std::size_t piece = quiet_piece(offset);
        auto a = left.piece(offset, piece, left_buffer);
        if (!a)
            return sys::unexpected(SourceError{Side::Left, std::move(a.error())});
        auto b = right.piece(offset, piece, right_buffer);
        if (!b)
            return sys::unexpected(SourceError{Side::Right, std::move(b.error())});
        if (a->size() != b->size())
            return true;
        comparer.add(*a, *b);
        if (comparer.any())
            return true;
        if (a->size() < piece)
            return false;
        offset += piece;
    }
}

// compare_bytes over the two sources, a piece at a time.
sys::expected<engine::ByteDiff, SourceError> compare_sources(const ByteSource& left, const ByteSource& right,
                                                             bool keep_ranges,
                                                             engine::ByteDiffTotals& totals) {
    engine::ByteComparer comparer(keep_ranges);
    std::string left_buffer, right_buffer;
    std::uint64_t left_len = 0, right_len = 0;
    for (std::uint64_t offset = 0;; offset += s_compare_piece) {
        auto a = left.piece(offset, s_compare_piece, left_buffer);
        if (!a)
            return sys::unexpected(SourceError{Side::Left, std::move(a.error())});
        auto b = right.piece(offset, s_compare_piece, right_buffer);
        if (!b)
            return sys::unexpected(SourceError{Side::Right, std::move(b.error())});
        const std::size_t common = std::min(a->size(), b->size());
        comparer.add(a->substr(0, common), b->substr(0, common));
        if (common == s_compare_piece)
            continue;
        // One side ended here; the other one may go on.
        left_len = offset + a->size();
        right_len = offset + b->size();
        if (a->size() == s_compare_piece) {
            auto rest = length_past(left, left_len, left_buffer);
            if (!rest)
                return sys::unexpected(SourceError{Side::Left, std::move(rest.error())});
            left_len = *rest;
        } else if (b->size() == s_compare_piece) {
            auto rest = length_past(right, right_len, right_buffer);
            if (!rest)
                return sys::unexpected(SourceError{Side::Right, std::move(rest.error())});
            right_len = *rest;
        }
        break;
    }
    engine::ByteDiff diff = comparer.finish(left_len, right_len);
    totals = comparer.totals();
    return diff;
}

sys::expected<Report, SourceError> binary_report(const ReportContext& context, const ByteSource& left,
                                                 const ByteSource& right, const std::string& left_name,
                                                 const std::string& right_name) {
    const auto& ct = context.cli_texts;
    const auto& gt = context.gui_texts;
    const OutputFormat format = context.options.format;
    Report report;
    if (format == OutputFormat::Quiet) {
        auto differ = sources_differ(left, right);
        if (!differ)
            return sys::unexpected(std::move(differ.error()));
        report.has_differences = *differ;
        return report;
    }
    // The ranges themselves are needed only by the hex dump; the other lines need only their totals.
    const bool dump = context.options.hex && format != OutputFormat::Stat;
    engine::ByteDiffTotals totals;
    auto compared = compare_sources(left, right, dump, totals);
    if (!compared)
        return sys::unexpected(std::move(compared.error()));
    const engine::ByteDiff& diff = *compared;
    report.has_differences = totals.ranges > 0;
    if (format != OutputFormat::Stat && !report.has_differences)
        return report;

    // File names reach the terminal: their control characters are shown visibly.
    const std::string shown_left = sys::show_controls(left_name);
    const std::string shown_right = sys::show_controls(right_name);
    std::string& out = report.text;
    if (format != OutputFormat::Stat) {
        out += colorize(ct.binary_files_differ(shown_left, shown_right), "1", context.color);
        out += '\n';
    }
    out += fmt::format("{}: {} ({})\n", ct.left_label, shown_left, gt.n_bytes(diff.left_len));
    out += fmt::format("{}: {} ({})\n", ct.right_label, shown_right, gt.n_bytes(diff.right_len));
    if (!report.has_differences) {
        out += ct.no_differences_cli;
        out += '\n';
        return report;
    }
    const std::uint64_t first = totals.first_difference;
    out += ct.binary_first_difference_cli(fmt::format("{:08X}", first), first, gt.n_bytes(totals.bytes),
                                          totals.ranges);
    out += '\n';
    if (dump) {
        auto text = hex_dump(context, diff, left, right);
        if (!text)
            return sys::unexpected(std::move(text.error()));
        out += *text;
    }
    return report;
}

ByteSource source_of(const InputFile& input) {
    return input.file ? ByteSource(*input.file) : ByteSource(input.bytes);
}

} // namespace

std::string write_hex_dump(const ReportContext& context, const engine::ByteDiff& diff, std::string_view left,
                           std::string_view right) {
    // Sources in memory cannot fail.
    return *hex_dump(context, diff, ByteSource(left), ByteSource(right));
}

Report write_binary_report(const ReportContext& context, const InputFile& left, const InputFile& right,
                           const std::string& left_name, const std::string& right_name) {
    return *binary_report(context, ByteSource(left.bytes), ByteSource(right.bytes), left_name, right_name);
}

sys::expected<Report, std::string>
write_binary_report_from_files(const ReportContext& context, const InputFile& left, const InputFile& right,
                               const std::string& left_name, const std::string& right_name) {
    auto report = binary_report(context, source_of(left), source_of(right), left_name, right_name);
    if (!report) {
        const InputFile& failed = report.error().side == Side::Left ? left : right;
        const ReadFailure& failure = report.error().failure;
        if (failure.cut_short)
            return sys::unexpected(
                context.gui_texts.could_not_read_entry(failed.name, context.cli_texts.file_cut_short));
        return sys::unexpected(
            read_error_text(context.cli_texts, context.gui_texts, failed.name, failure.error));
    }
    return std::move(*report);
}

} // namespace tavlo::cli
