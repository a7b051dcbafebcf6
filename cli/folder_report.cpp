/*
 * Compares two folder trees and writes the report of their differences into a ReportSink. It
 * returns whether any entry differs, or an error text. write_folder_report first checks that both
 * roots are folders, then runs engine::compare_folder_roots with two hooks. changed_pair builds
 * each changed file's report on the walk's threads through changed_file_report, and on_entry
 * appends one entry's output at a time and shares the `wrote` flag between calls. Quiet uses a
 * separate walk that writes nothing. Read errors from the walk or from single entries pass through
 * relocalize_read_error before they are shown.
 */
#include "catalog/meta_text.hpp"
#include "cli/report.hpp"
#include "cli/run.hpp"
#include "engine/folder.hpp"
#include "sys/pages.hpp"
#include "sys/visible_controls.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace tavlo::cli {

using engine::FolderEntry;
using engine::FolderStatus;
using sys::show_controls;

namespace {

// Removes every trailing '/' or '\\' so that adding "/" + path gives a single separator. For
// example "before//" becomes "before" and the entry "a.txt" is named "before/a.txt".
std::string root_prefix(std::string name) {
    while (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    return name;
}

// A path whose metadata cannot be read counts as not a folder, the same as a regular file.
bool is_folder(const std::string& path) {
    auto meta = sys::metadata(path);
    return meta && meta->is_folder;
}

// A long file report is kept in pieces of this size until its turn comes.
constexpr std::size_t s_report_piece = std::size_t(64) << 10;

// The report of one changed file from the two contents the walk read. Runs on the walk's pool.
engine::ReportPieces changed_file_report(const ReportContext& context, const FolderEntry& entry,
                                         engine::PairContents contents, const std::string& left_name,
                                         const std::string& right_name) {
    InputFile left{left_name, std::move(contents.left_bytes), std::move(contents.left_text)};
    InputFile right{right_name, std::move(contents.right_bytes), std::move(contents.right_text)};
    // Each side that decoded as text gets the same display name in its decoded text as in its
    // InputFile.
    for (InputFile* side : {&left, &right})
        if (side->decoded)
            side->decoded->name = side->name;

    const auto& ct = context.cli_texts;
    const auto& gt = context.gui_texts;
    // Unified and side-by-side build the full file report. Stat leaves the switch to build a
    // one-line summary below. Quiet returns no text, since its caller needs only whether anything
    // differs.
    switch (context.options.format) {
    case OutputFormat::Unified:
    case OutputFormat::SideBySide: {
        ReportSink out = ReportSink::in_pieces(s_report_piece);
        write_report(context, left, right, left_name, right_name, out);
        return out.take_pieces();
    }
    case OutputFormat::Stat:
        break;
    case OutputFormat::Quiet:
        return {};
    }
    // If either side did not decode as text, the entry counts as binary and its amount is the sum
    // of the differing byte ranges. For example, ranges [4,10) and [20,21) give 6 + 1 = 7 bytes.
    if (!left.decoded || !right.decoded) {
        const engine::ByteDiff diff = engine::compare_bytes(left.bytes, right.bytes);
        std::uint64_t amount = 0;
        for (const auto& [s, e] : diff.ranges)
            amount += e - s;
        return {ct.changed_binary_entry(show_controls(entry.path), gt.n_bytes(amount)) + "\n"};
    }
    const engine::TextDiff comparison =
        engine::compare_lines(left.decoded->lines, right.decoded->lines, context.options.ignore_whitespace,
                              context.options.ignore_case);
    std::string detail = ct.line_counts(comparison.changed, comparison.removed, comparison.added);
    // With no line hunks, the line counts say nothing, so the metadata differences joined by the
    // list separator replace them when there are any.
    if (comparison.hunks.empty()) {
        auto meta = catalog::describe_meta_diffs(gt, *left.decoded, *right.decoded);
        if (!meta.empty())
            detail = join_texts(meta, gt.list_separator);
    }
    return {ct.changed_entry(show_controls(entry.path), detail) + "\n"};
}

// An empty list gives false; a single entry that is not Same gives true.
bool any_difference(const std::vector<FolderEntry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const FolderEntry& entry) { return entry.status != FolderStatus::Same; });
}

} // namespace

// When split_read_error can split the engine's text into a path and a reason, the given formatter
// rebuilds the message from them. Any text it cannot split is returned unchanged.
std::string relocalize_read_error(std::string (*could_not_read_entry)(std::string_view, std::string_view),
                                  std::string_view text) {
    const std::optional<engine::ReadErrorParts> read = engine::split_read_error(text);
    if (!read)
        return std::string(text);
    return could_not_read_entry(read->path, read->reason);
}

sys::expected<bool, std::string> write_folder_report(const ReportContext& context, const OsString& left_root,
                                                     const OsString& right_root, ReportSink& out) {
    const auto& ct = context.cli_texts;
    const auto& gt = context.gui_texts;
    const CliOptions& options = context.options;
    // The left root is checked first, so when neither root is a folder only the left error is
    // returned.
    if (!is_folder(left_root))
        return sys::unexpected(gt.left_not_folder(to_text(left_root)));
    if (!is_folder(right_root))
        return sys::unexpected(gt.right_not_folder(to_text(right_root)));
    // The walk's threads read, compare and report pair after pair; what one pair frees serves the next.
    sys::keep_freed_memory();

    engine::FolderOptions folder_options;
    folder_options.excludes = options.excludes;
    folder_options.ignore_whitespace = options.ignore_whitespace;
    folder_options.ignore_case = options.ignore_case;
    folder_options.strict = options.strict;
    // Quiet needs only whether anything differs, so the walk may end at the first difference.
    if (options.format == OutputFormat::Quiet) {
        engine::FolderWalkHooks quick;
        quick.stop_at_difference = true;
        engine::FolderOutcome outcome =
            engine::compare_folder_roots(left_root, right_root, folder_options, quick);
        if (auto* failed = std::get_if<engine::Failed>(&outcome))
            return sys::unexpected(relocalize_read_error(gt.could_not_read_entry, failed->message));
        // In quiet mode the walk's entries only decide the result; nothing is appended to out.
        return any_difference(std::get<engine::Entries>(outcome).entries);
    }

    auto [left_display, right_display] =
        display_names(options.labels, to_text(left_root), to_text(right_root));
    // Display names come from the labels when given, otherwise from the roots, and lose their
    // trailing separators before paths are joined to them.
    const std::string left_prefix = root_prefix(left_display);
    const std::string right_prefix = root_prefix(right_display);
    const bool on = context.color;
    bool wrote = false; // anything appended to `out` yet
    // Changed files are reported from the contents the walk read, on its threads; the lines come in the
    // walk's order. Folders arrive before their contents with the status Same and are passed over: their
    // own line, if any, is Added, Removed or TypeDiffers.
    engine::FolderWalkHooks hooks;
    // Runs on the walk's pool for each changed file pair. For example, prefix "old" and entry path
    // "src/a.c" give "old/src/a.c". It captures by reference; this holds because
    // compare_folder_roots returns before these locals end.
    hooks.changed_pair = [&](const FolderEntry& entry, engine::PairContents contents) {
        return changed_file_report(context, entry, std::move(contents), left_prefix + "/" + entry.path,
                                   right_prefix + "/" + entry.path);
    };
    hooks.on_entry = [&](const engine::WalkedEntry& walked) {
        const FolderEntry& entry = walked.entry;
        if (entry.status == FolderStatus::Same)
            return;
        // Names reach the terminal: a control character in one must not forge or hide report lines.
        const std::string shown_path = show_controls(entry.path);
        // The "/" suffix marks a folder in the Added and Removed lines; TypeDiffers names the
        // kinds instead.
        const std::string suffix = entry.is_folder ? "/" : "";
        switch (entry.status) {
        case FolderStatus::Same:
            break;
        case FolderStatus::Added:
            out.append(colorize(ct.only_right(shown_path + suffix), "32", on));
            out.push('\n');
            break;
        case FolderStatus::Removed:
            out.append(colorize(ct.only_left(shown_path + suffix), "31", on));
            out.push('\n');
            break;
        // The left kind is named first. For example, a folder on the left and a file on the right
        // give (folder, file).
        case FolderStatus::TypeDiffers:
            out.append(ct.type_differs(shown_path, walked.left_is_folder ? ct.kind_folder : ct.kind_file,
                                       walked.left_is_folder ? ct.kind_file : ct.kind_folder));
            out.push('\n');
            break;
        // A missing detail becomes an empty text. The relocalized message passes through
        // show_controls again because its path and reason can hold control characters too.
        case FolderStatus::Error:
            out.append(ct.cannot_compare(
                shown_path,
                show_controls(relocalize_read_error(gt.could_not_read_entry, entry.detail.value_or("")))));
            out.push('\n');
            break;
        // A changed folder gets no line here; a changed file appends the pieces its changed_pair
        // call produced.
        case FolderStatus::Changed:
            if (entry.is_folder)
                break;
            // An empty line between the entries' lines and a file report, and between two file reports.
            if (options.format == OutputFormat::SideBySide && wrote)
                out.push('\n');
            for (const std::string& piece : walked.changed_report)
                out.append(piece);
            break;
        }
        // Set after every entry that is not Same, so a later side-by-side file report is preceded
        // by an empty line.
        wrote = true;
    };
    engine::FolderOutcome outcome =
        engine::compare_folder_roots(left_root, right_root, folder_options, hooks);
    if (auto* failed = std::get_if<engine::Failed>(&outcome))
        return sys::unexpected(relocalize_read_error(gt.could_not_read_entry, failed->message));
    const std::vector<FolderEntry>& entries = std::get<engine::Entries>(outcome).entries;
    // The result comes from the complete entry list, not from what on_entry wrote.
    const bool has_differences = any_difference(entries);

    // Stat ends with one totals line. With no differences only the count of same entries is given.
    if (options.format == OutputFormat::Stat) {
        const auto [same, changed, added, removed, other] = engine::count_entries(entries);
        out.append(has_differences ? ct.folder_total(changed, added, removed, other, same)
                                   : ct.folder_no_differences(same));
        out.push('\n');
    }
    return has_differences;
}

} // namespace tavlo::cli
