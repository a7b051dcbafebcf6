/*
 * Builds the status bar along the bottom of the window. status_bar lays out a fixed-height row
 * and, going by the view mode, passes it to one of three fillers that append children for folder,
 * text or binary comparisons. Each filler shows only a hint while its result is absent; otherwise
 * it shows counts, with legend items coloured like the marks in the views.
 */
#include "app/window_parts.hpp"
#include "views/widgets.hpp"

#include <fmt/format.h>
#include <numeric>
#include <variant>

namespace tavlo::app::detail {

using views::colour;

namespace {

ui::Div status_text(std::string text) {
    return ui::div().text_size(12).whitespace_nowrap().child(std::move(text));
}

void folder_status(const Frame& f, ui::Div& bar) {
    const auto& outcome = f.app.folder_outcome;
    // An outcome that is missing, or that holds something other than entries, gets only the folder
    // hint.
    if (!outcome || !std::holds_alternative<engine::Entries>(*outcome)) {
        std::move(bar).child(status_text(std::string(f.t.folder_mode_hint)));
        return;
    }
    const auto [same, changed, added, removed, other] = f.app.view_cache.folder_counts(outcome);
    std::move(bar)
        .child(views::legend_item(f.colors.changed_mark.to_rgba(), f.t.folder_changed_count(changed)))
        .child(views::legend_item(f.colors.added_mark.to_rgba(), f.t.folder_added_count(added)))
        .child(views::legend_item(f.colors.removed_mark.to_rgba(), f.t.folder_removed_count(removed)));
    // The other count is shown only when it is non-zero; the same count and the open hint always
    // close the row.
    if (other > 0)
        std::move(bar).child(status_text(f.t.folder_other_count(other)));
    std::move(bar)
        .child(status_text(f.t.folder_same_count(same)))
        .child(status_text(std::string(f.t.folder_open_hint)));
}

void text_status(const Frame& f, ui::Div& bar) {
    if (!f.app.text_result) {
        std::move(bar).child(status_text(std::string(f.t.navigation_hint)));
        return;
    }
    const engine::TextDiff& diff = *f.app.text_result;
    // The position is one-based: hunk index 0 of 5 hunks reads as 1 of 5.
    if (f.app.current_hunk)
        std::move(bar).child(
            status_text(f.t.difference_position(*f.app.current_hunk + 1, diff.hunks.size())));
    std::move(bar)
        .child(views::legend_item(f.colors.changed_mark.to_rgba(), f.t.lines_changed(diff.changed)))
        .child(views::legend_item(f.colors.removed_mark.to_rgba(), f.t.lines_removed(diff.removed)))
        .child(views::legend_item(f.colors.added_mark.to_rgba(), f.t.lines_added(diff.added)));
    // Differences beyond the lines are joined with the list separator into a single entry, which
    // is left out when there are none.
    const std::vector<std::string> meta = meta_diffs(f);
    if (!meta.empty())
        std::move(bar).child(status_text(f.t.other_differences(join(meta, f.t.list_separator))));
}

void binary_status(const Frame& f, ui::Div& bar) {
    if (!f.app.byte_diff) {
        std::move(bar).child(status_text(std::string(f.t.binary_hint)));
        return;
    }
    const engine::ByteDiff& diff = *f.app.byte_diff;
    if (f.app.current_range)
        std::move(bar).child(
            status_text(f.t.difference_position(*f.app.current_range + 1, diff.ranges.size())));
    std::move(bar).child(
        status_text(f.t.binary_sizes(f.t.n_bytes(diff.left_len), f.t.n_bytes(diff.right_len))));
    // With no differing ranges, the sizes are all that is shown.
    if (diff.ranges.empty())
        return;
    // Each range adds its second minus its first: (0,4) and (10,12) give 6 bytes.
    const std::uint64_t amount =
        std::accumulate(diff.ranges.begin(), diff.ranges.end(), std::uint64_t{0},
                        [](std::uint64_t sum, const auto& r) { return sum + (r.second - r.first); });
    // The start of the first range is shown in hex, padded to eight digits, and in decimal: 300
    // reads as 0000012C and 300.
    const std::uint64_t first = diff.ranges.front().first;
    std::move(bar)
        .child(views::legend_item(f.colors.changed_mark.to_rgba(), f.t.binary_different(f.t.n_bytes(amount))))
        .child(
            status_text(f.t.binary_first_difference(fmt::format("{:08X}", first), fmt::format("{}", first))));
}

} // namespace

ui::Div status_bar(const Frame& f) {
    ui::Div bar = ui::div()
                      .flex_row()
                      .flex_none()
                      .items_center()
                      .gap(16)
                      .h_px(28)
                      .px(12)
                      .bg(colour(f.palette.background))
                      .border_t(1)
                      .border_color(colour(f.palette.border))
                      .text_color(colour(f.palette.text))
                      .overflow_hidden();
    // Each mode fills the same bar in place, so the styling above applies to all three.
    switch (f.app.mode) {
    case ViewMode::Folder:
        folder_status(f, bar);
        break;
    case ViewMode::Text:
        text_status(f, bar);
        break;
    case ViewMode::Binary:
        binary_status(f, bar);
        break;
    }
    return bar;
}

} // namespace tavlo::app::detail
