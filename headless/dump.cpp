#include "headless/dump.hpp"

#include "sys/check.hpp"
#include "sys/visible_controls.hpp"
#include "views/folder_list.hpp"
#include "views/folding.hpp"
#include "views/hex_view.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <variant>

namespace tavlo::headless {

namespace {

// The status words are the same in every language of the catalog.
std::string_view status_word(engine::FolderStatus status) {
    switch (status) {
    case engine::FolderStatus::Same:
        return "同じ";
    case engine::FolderStatus::Changed:
        return "変更";
    case engine::FolderStatus::Added:
        return "追加";
    case engine::FolderStatus::Removed:
        return "削除";
    case engine::FolderStatus::TypeDiffers:
        return "種類が違う";
    case engine::FolderStatus::Error:
        return "エラー";
    }
    TAVLO_UNREACHABLE("unknown folder status");
}

size_t char_count(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

void folder_lines(const app::TavloApp& view, const LineWriter& sink) {
    if (!view.folder_outcome)
        return;
    const engine::FolderOutcome& outcome = *view.folder_outcome;
    if (const auto* failed = std::get_if<engine::Failed>(&outcome)) {
        sink(sys::show_controls(failed->message));
        return;
    }
    // The listing the last frame drew from; built here only when no frame has drawn this state.
    std::shared_ptr<const views::FolderListing> listing =
        view.view_cache.built_folder_listing(view.folder_outcome, view.settings.only_differences);
    if (!listing)
        listing = views::folder_listing(view.folder_outcome, view.settings.only_differences);
    // Each status word with its padding, made once for a tree of many thousand entries. Padded by
    // characters: display columns or bytes would misalign the Japanese words differently.
    auto padded = [](engine::FolderStatus status) {
        std::string word(status_word(status));
        word.append(10 - std::min<size_t>(10, char_count(word)), ' ');
        word.push_back(' ');
        return word;
    };
    using engine::FolderStatus;
    const std::string words[] = {padded(FolderStatus::Same),        padded(FolderStatus::Changed),
                                 padded(FolderStatus::Added),       padded(FolderStatus::Removed),
                                 padded(FolderStatus::TypeDiffers), padded(FolderStatus::Error)};
    // One buffer for all lines: a tree of many thousand entries would otherwise cost as many allocations.
    std::string line;
    for (const engine::FolderEntry* entry : listing->entries) {
        line.assign(words[static_cast<size_t>(entry->status)]);
        line.append(2 * static_cast<size_t>(entry->depth), ' ');
        // A name can hold controls that would forge dump lines or drive the terminal.
        sys::append_visible(line, last_path_segment(entry->path));
        sink(line);
    }
}

void append_column(std::string& line, const std::optional<engine::RowSide>& side) {
    if (!side) {
        line.append(5, ' ');
        return;
    }
    fmt::format_to(std::back_inserter(line), "{:>4} ", side->line_no);
    line.append(side->text);
}

void text_lines(const app::TavloApp& view, const LineWriter& sink) {
    if (!view.text_result)
        return;
    const engine::DiffRows& rows = view.text_result->rows;
    // The list the last frame drew from; built here only when no frame has drawn this state.
    std::shared_ptr<const views::DisplayList> items = view.view_cache.built_display_list(
        view.text_result, view.settings.collapse_unchanged, view.text_view.expanded_blocks);
    if (!items)
        items = std::make_shared<const views::DisplayList>(
            views::display_rows(rows, view.settings.collapse_unchanged, view.text_view.expanded_blocks));
    const std::uint64_t first = view.text_view.text_first_row;
    if (first >= items->size())
        return;
    std::uint64_t count = items->size() - first;
    if (const std::uint64_t visible = view.text_view.text_metrics->visible_rows; visible != 0)
        count = std::min(count, visible);
    constexpr std::string_view marks = " ~-+";
    for (std::uint64_t i = first; i < first + count; ++i) {
        const views::DisplayItem& item = (*items)[i];
        if (item.is_fold()) {
            sink(fmt::format("⋯ 変更のない {} 行 ⋯", item.count));
            continue;
        }
        std::string line;
        line.push_back(marks[static_cast<size_t>(rows.kind(item.row))]);
        line.push_back(' ');
        append_column(line, rows.left(item.row, engine::WithSegments::No));
        line.append(" | ");
        append_column(line, rows.right(item.row, engine::WithSegments::No));
        sink(line);
    }
}

// Whether a byte position of [start, end) lies in one of the sorted, disjoint ranges.
bool any_differs(const engine::ByteDiff& diff, std::uint64_t start, std::uint64_t end) {
    auto it = std::ranges::upper_bound(
        diff.ranges, start, {}, [](const std::pair<std::uint64_t, std::uint64_t>& r) { return r.second; });
    return it != diff.ranges.end() && it->first < end;
}

void binary_lines(const app::TavloApp& view, const LineWriter& sink) {
    const auto& left = view.binary_file[0];
    const auto& right = view.binary_file[1];
    if (!left || !right || !view.byte_diff)
        return;
    const engine::ByteDiff& diff = *view.byte_diff;
    const std::uint64_t longest = std::max(diff.left_len, diff.right_len);
    const std::uint64_t rows = longest / views::hex_row_bytes + (longest % views::hex_row_bytes != 0);
    const std::uint64_t first = view.hex_view.hex_first_row;
    std::uint64_t end = rows;
    if (const std::uint64_t visible = view.hex_view.hex_metrics->visible_rows; visible != 0)
        end = std::min(rows, first > UINT64_MAX - visible ? UINT64_MAX : first + visible);
    for (std::uint64_t r = first; r < end; ++r) {
        const std::uint64_t offset = r * views::hex_row_bytes;
        const bool marked = any_differs(diff, offset, offset + views::hex_row_bytes);
        auto [left_hex, left_ascii] = views::hex_row_text(*left->bytes, r);
        auto [right_hex, right_ascii] = views::hex_row_text(*right->bytes, r);
        sink(fmt::format("{} {:08x}  {}  {} | {}  {}", marked ? '*' : ' ', offset, left_hex, left_ascii,
                         right_hex, right_ascii));
    }
}

} // namespace

std::string_view last_path_segment(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void dump_lines(const app::TavloApp& view, const LineWriter& sink) {
    switch (view.mode) {
    case app::ViewMode::Folder:
        folder_lines(view, sink);
        break;
    case app::ViewMode::Text:
        text_lines(view, sink);
        break;
    case app::ViewMode::Binary:
        binary_lines(view, sink);
        break;
    }
}

std::vector<std::string> dump_lines(const app::TavloApp& view) {
    std::vector<std::string> lines;
    dump_lines(view, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void dump_view(HeadlessWindow& w) {
    // The lines are written as they are made, all from the one read of the view: writing changes nothing
    // that they are made from.
    dump_lines(w.view(), w.write_line);
}

} // namespace tavlo::headless
