#include "catalog/meta_text.hpp"
#include "cli/report.hpp"
#include "cli/run.hpp"
#include "cli/visible_controls.hpp"
#include "engine/folder.hpp"

#include <fmt/format.h>

namespace tavlo::cli {

using engine::FolderEntry;
using engine::FolderStatus;

namespace {

// The engine's fixed separator between a file's path and the reason it could not be read.
constexpr std::string_view engine_read_error_separator = " を読み込めませんでした: ";

std::string root_prefix(std::string name) {
    while (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    return name;
}

std::string join_path(const OsString& root, const std::string& relative) {
    if (!root.empty() && root.back() == '/')
        return root + relative;
    return root + "/" + relative;
}

bool is_folder(const std::string& path) {
    auto meta = sys::metadata(path);
    return meta && meta->is_folder;
}

std::string entry_read_error(const FolderEntry& entry, const sys::FsError& error) {
    return entry.path + ": " + error.message;
}

// The report lines of one changed file, read again from both sides.
sys::expected<std::string, std::string>
changed_file_report(const ReportContext& context, const FolderEntry& entry, const OsString& left_root,
                    const OsString& right_root, const std::string& left_name, const std::string& right_name,
                    bool text_so_far) {
    auto left_bytes = sys::read_file(join_path(left_root, entry.raw_path), sys::FifoWait::DontWait);
    if (!left_bytes)
        return sys::unexpected(entry_read_error(entry, left_bytes.error()));
    auto right_bytes = sys::read_file(join_path(right_root, entry.raw_path), sys::FifoWait::DontWait);
    if (!right_bytes)
        return sys::unexpected(entry_read_error(entry, right_bytes.error()));
    InputFile left{left_name, std::move(*left_bytes), std::nullopt};
    InputFile right{right_name, std::move(*right_bytes), std::nullopt};
    decode_pair(left, right);

    const auto& ct = context.cli_texts;
    const auto& gt = context.gui_texts;
    switch (context.options.format) {
    case OutputFormat::Unified:
        return write_report(context, left, right, left_name, right_name).text;
    case OutputFormat::SideBySide: {
        std::string out = text_so_far ? "\n" : "";
        out += write_report(context, left, right, left_name, right_name).text;
        return out;
    }
    case OutputFormat::Stat:
        break;
    case OutputFormat::Quiet:
        return std::string();
    }
    if (!left.decoded || !right.decoded) {
        const engine::ByteDiff diff = engine::compare_bytes(left.bytes, right.bytes);
        std::uint64_t amount = 0;
        for (const auto& [s, e] : diff.ranges)
            amount += e - s;
        return ct.changed_binary_entry(show_controls(entry.path), gt.n_bytes(amount)) + "\n";
    }
    const engine::TextDiff comparison =
        engine::compare_lines(left.decoded->lines, right.decoded->lines, context.options.ignore_whitespace,
                              context.options.ignore_case);
    std::string detail = ct.line_counts(comparison.changed, comparison.removed, comparison.added);
    if (comparison.hunks.empty()) {
        auto meta = catalog::describe_meta_diffs(gt, *left.decoded, *right.decoded);
        if (!meta.empty())
            detail = join_texts(meta, gt.list_separator);
    }
    return ct.changed_entry(show_controls(entry.path), detail) + "\n";
}

} // namespace

std::string relocalize_read_error(std::string (*could_not_read_entry)(std::string_view, std::string_view),
                                  std::string_view text) {
    auto at = text.find(engine_read_error_separator);
    if (at == std::string_view::npos)
        return std::string(text);
    return could_not_read_entry(text.substr(0, at), text.substr(at + engine_read_error_separator.size()));
}

sys::expected<Report, std::string>
write_folder_report(const ReportContext& context, const OsString& left_root, const OsString& right_root) {
    const auto& ct = context.cli_texts;
    const auto& gt = context.gui_texts;
    const CliOptions& options = context.options;
    if (!is_folder(left_root))
        return sys::unexpected(gt.left_not_folder(to_text(left_root)));
    if (!is_folder(right_root))
        return sys::unexpected(gt.right_not_folder(to_text(right_root)));

    engine::FolderOptions folder_options;
    folder_options.excludes = options.excludes;
    folder_options.ignore_whitespace = options.ignore_whitespace;
    folder_options.ignore_case = options.ignore_case;
    folder_options.strict = options.strict;
    engine::FolderOutcome outcome = engine::compare_folder_roots(left_root, right_root, folder_options);
    if (auto* failed = std::get_if<engine::Failed>(&outcome))
        return sys::unexpected(relocalize_read_error(gt.could_not_read_entry, failed->message));
    const std::vector<FolderEntry>& entries = std::get<engine::Entries>(outcome).entries;

    Report report;
    for (const FolderEntry& entry : entries)
        report.has_differences = report.has_differences || entry.status != FolderStatus::Same;
    if (options.format == OutputFormat::Quiet)
        return report;

    auto [left_display, right_display] =
        display_names(options.labels, to_text(left_root), to_text(right_root));
    const std::string left_prefix = root_prefix(left_display);
    const std::string right_prefix = root_prefix(right_display);
    const bool on = context.color;
    std::string& out = report.text;
    for (const FolderEntry& entry : entries) {
        if (entry.status == FolderStatus::Same)
            continue;
        // Names reach the terminal: a control character in one must not forge or hide report lines.
        const std::string shown_path = show_controls(entry.path);
        const std::string suffix = entry.is_folder ? "/" : "";
        switch (entry.status) {
        case FolderStatus::Same:
            break;
        case FolderStatus::Added:
            out += colorize(ct.only_right(shown_path + suffix), "32", on);
            out += '\n';
            break;
        case FolderStatus::Removed:
            out += colorize(ct.only_left(shown_path + suffix), "31", on);
            out += '\n';
            break;
        case FolderStatus::TypeDiffers: {
            const bool left_folder = is_folder(join_path(left_root, entry.raw_path));
            out += ct.type_differs(shown_path, left_folder ? ct.kind_folder : ct.kind_file,
                                   left_folder ? ct.kind_file : ct.kind_folder);
            out += '\n';
            break;
        }
        case FolderStatus::Error:
            out += ct.cannot_compare(shown_path, show_controls(relocalize_read_error(
                                                     gt.could_not_read_entry, entry.detail.value_or(""))));
            out += '\n';
            break;
        case FolderStatus::Changed: {
            if (entry.is_folder)
                break;
            auto text =
                changed_file_report(context, entry, left_root, right_root, left_prefix + "/" + entry.path,
                                    right_prefix + "/" + entry.path, !out.empty());
            if (!text)
                return sys::unexpected(text.error());
            out += *text;
            break;
        }
        }
    }

    if (options.format == OutputFormat::Stat) {
        const auto [same, changed, added, removed, other] = engine::count_entries(entries);
        out += report.has_differences ? ct.folder_total(changed, added, removed, other, same)
                                      : ct.folder_no_differences(same);
        out += '\n';
    }
    return report;
}

} // namespace tavlo::cli
