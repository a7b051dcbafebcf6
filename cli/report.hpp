#pragma once

// The report of one pair of sides: text (unified, side by side, summary) or binary.

#include "cli/context.hpp"
#include "cli/report_sink.hpp"
#include "engine/bytes.hpp"
#include "engine/compare.hpp"
#include "engine/side.hpp"
#include "engine/textfile.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::cli {

// Range of rows [start, end) shown together: a hunk widened by the context and merged with its
// neighbours.
struct DisplayBlock {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The text comparison of one pair. The last line of a side without a final line break can show as a
// changed row where the engine found it equal (mark_strict_last_line and
// mark_unpaired_unterminated_last_line): `strict_row` is that row
// and `strict_hunk` its block, kept beside the engine's immutable rows.
struct Comparison {
    engine::TextDiff diff;
    std::optional<std::size_t> strict_row;
    std::size_t strict_hunk = 0;

    std::size_t size() const { return diff.rows.size(); }
    engine::DiffRow row(std::size_t i) const;
};

// Appends the pair's report to `out` and says whether the pair differs. Once the first byte has gone
// to a streaming sink nothing else is allocated or can fail, so a report written in pieces is whole
// unless a write fails.
bool write_report(const ReportContext& context, const InputFile& left, const InputFile& right,
                  const std::string& left_name, const std::string& right_name, ReportSink& out);
// The same into a text of its own.
Report write_report(const ReportContext& context, const InputFile& left, const InputFile& right,
                    const std::string& left_name, const std::string& right_name);

std::string header_name(const ReportContext& context, const std::string& name, engine::TextEncoding encoding,
                        engine::LineEnding line_ending, const std::vector<std::string>& meta);

void push_strict_differences(const ReportContext& context, const std::vector<std::string>& meta,
                             std::string& out);

std::vector<DisplayBlock> display_blocks(const Comparison& comparison, std::size_t context_lines);

using engine::Side;

std::string hunk_range(const Comparison& rows, std::size_t start, std::size_t end, Side side);
// The same written at `at`, which has room for hunk_range_room characters; returns the end.
inline constexpr std::size_t hunk_range_room = 42;
char* hunk_range(char* at, const Comparison& rows, std::size_t start, std::size_t end, Side side);

std::string unified_line(std::string_view marker, const engine::RowSide& side, std::string_view code,
                         bool on);

// --strict: when the final line breaks differ and the last row is Same and holds the last line of both
// sides, makes it Changed, so that the different line break shows in every format.
void mark_strict_last_line(Comparison& comparison, const engine::DecodedText& left,
                           const engine::DecodedText& right);
// When neither side ends with a line break: makes the Same row that holds the last line of one side Changed
// when the other side's line in it is not also that side's last line (for the unified format).
void mark_unpaired_unterminated_last_line(Comparison& comparison, const engine::DecodedText& left,
                                          const engine::DecodedText& right);

// Appends the side-by-side report of the pair to `out`. Everything that allocates happens before the
// first append (the header, the blocks, the row buffer), so an uncoloured report can stream.
void write_side_by_side(const ReportContext& context, const Comparison& comparison,
                        const std::vector<std::string>& meta, const std::string& left_name,
                        const engine::DecodedText& left, const std::string& right_name,
                        const engine::DecodedText& right, ReportSink& out);

std::string write_hex_dump(const ReportContext& context, const engine::ByteDiff& diff, std::string_view left,
                           std::string_view right);

Report write_binary_report(const ReportContext& context, const InputFile& left, const InputFile& right,
                           const std::string& left_name, const std::string& right_name);

// write_binary_report for sides of which one or both are files left open (InputFile::file), read in
// pieces; a failed read is a run-time error with its message.
sys::expected<Report, std::string>
write_binary_report_from_files(const ReportContext& context, const InputFile& left, const InputFile& right,
                               const std::string& left_name, const std::string& right_name);

} // namespace tavlo::cli
