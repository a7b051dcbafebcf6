/*
 * Rebuilds the text, byte and folder comparisons whose dirty flags are set, and points navigation
 * at the first difference of each new result. recompute runs these rebuilds and then refreshes the
 * window title. settle_text_view and settle_hex_view run later: each uses up a pending scroll
 * request and clamps its first visible row. All the state these functions share lives in
 * TavloApp's members.
 */
#include "app/tavlo_app.hpp"

#include <algorithm>

namespace tavlo::app {

void TavloApp::recompute_text() {
    text_dirty = false;
    // Both sides must be loaded. If either one is missing, the previous result is dropped rather
    // than kept.
    if (text_doc[0] && text_doc[1])
        text_result = std::make_shared<const engine::TextDiff>(
            engine::compare_lines(text_doc[0]->lines, text_doc[1]->lines, settings.options.ignore_whitespace,
                                  settings.options.ignore_case));
    else
        text_result.reset();

    // Each recompute resets the text view, so a scroll position from the previous result is never
    // applied to the new one.
    text_view = TextViewState{};
    scroll_to_row.reset();

    current_hunk.reset();
    if (text_result && !text_result->hunks.empty()) {
        current_hunk = 0;
        // The first hunk becomes the current one. Its start row is left for settle_text_view to
        // use up on its next call.
        scroll_to_row = text_result->hunks.front().start;
    }
}

void TavloApp::recompute_bytes() {
    binary_dirty = false;
    if (binary_file[0] && binary_file[1])
        byte_diff = std::make_shared<const engine::ByteDiff>(
            engine::compare_bytes(*binary_file[0]->bytes, *binary_file[1]->bytes));
    else
        byte_diff.reset();

    current_range.reset();
    if (byte_diff && !byte_diff->ranges.empty()) {
        current_range = 0;
        // Sixteen bytes make one hex row, so a first range that starts at byte 40 asks for row 2.
        hex_scroll_to_row = static_cast<std::size_t>(byte_diff->ranges.front().first / 16);
    }
}

std::string TavloApp::window_title() const {
    std::optional<std::pair<std::string, std::string>> names;
    switch (mode) {
    case ViewMode::Text:
        if (text_doc[0] && text_doc[1])
            names.emplace(text_doc[0]->name, text_doc[1]->name);
        break;
    case ViewMode::Binary:
        if (binary_file[0] && binary_file[1])
            names.emplace(binary_file[0]->name, binary_file[1]->name);
        break;
    case ViewMode::Folder:
        if (folder_path[0] && folder_path[1])
            names.emplace(path_display_name(*folder_path[0]), path_display_name(*folder_path[1]));
        break;
    }
    // The title names files only when both sides of the current mode are set. For example, "a.txt"
    // against "b.txt" gives "a.txt ↔ b.txt - Tavlo".
    if (!names)
        return "Tavlo";
    return names->first + " ↔ " + names->second + " - Tavlo";
}

void TavloApp::update_title(ui::Window& window) {
    std::string title = window_title();
    // Skipping an unchanged title avoids calling set_window_title on every frame.
    if (title == shown_title)
        return;
    window.set_window_title(title);
    shown_title = std::move(title);
}

void TavloApp::recompute_dirty(ThreadsStarted threads_started) {
    if (text_dirty)
        recompute_text();
    if (binary_dirty)
        recompute_bytes();
    // When a folder comparison starts, threads_started is passed on to it. Otherwise the callback
    // is called here directly.
    if (folder_dirty) {
        folder_dirty = false;
        start_folder_comparison(*this, std::move(threads_started));
    } else if (threads_started) {
        threads_started();
    }
}

void TavloApp::recompute(ui::Window& window) {
    recompute_dirty();
    update_title(window);
}

void TavloApp::settle_text_view(std::size_t item_count,
                                const std::function<std::size_t(std::size_t)>& first_row_of) {
    // A view with no visible rows counts as one row, so the third-of-a-page offset and the clamp
    // below still give sensible values.
    const std::uint64_t visible = std::max<std::uint64_t>(text_view.text_metrics->visible_rows, 1);
    std::uint64_t first = text_view.text_first_row;
    if (scroll_to_row) {
        const std::size_t target = *scroll_to_row;
        scroll_to_row.reset();
        // The last item whose first row is at most the target.
        std::size_t lo = 0;
        std::size_t hi = item_count;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (first_row_of(mid) <= target)
                lo = mid + 1;
            else
                hi = mid;
        }
        const std::uint64_t index = lo == 0 ? 0 : lo - 1;
        // A third of the view is left above the target. With 30 visible rows and index 50, the
        // first row becomes 40.
        const std::uint64_t above = visible / 3;
        first = index > above ? index - above : 0;
    }
    const std::uint64_t count = item_count;
    // Clamping keeps the last page full. With 100 items and 30 visible, the first row is at most
    // 70. With no items, both the first row and the anchor are 0.
    const std::uint64_t max_first = count > visible ? count - visible : 0;
    text_view.text_first_row = std::min(first, max_first);
    text_view.text_anchor_row =
        item_count == 0 ? 0 : first_row_of(static_cast<std::size_t>(text_view.text_first_row));
}

void TavloApp::settle_hex_view() {
    if (!byte_diff)
        return;
    const engine::ByteDiff& diff = *byte_diff;
    const std::uint64_t longest = std::max(diff.left_len, diff.right_len);
    // The row count rounds up: a 33-byte side needs 3 rows. The longer side sets the count.
    const std::uint64_t rows = (longest + 15) / 16;
    const std::uint64_t visible = std::max<std::uint64_t>(hex_view.hex_metrics->visible_rows, 1);
    std::uint64_t first = hex_view.hex_first_row;
    if (hex_scroll_to_row) {
        const std::uint64_t target = *hex_scroll_to_row;
        hex_scroll_to_row.reset();
        const std::uint64_t above = visible / 3;
        // Here the target is already a row number, so no search is needed; it gets the same
        // third-of-a-page offset.
        first = target > above ? target - above : 0;
    }
    const std::uint64_t max_first = rows > visible ? rows - visible : 0;
    hex_view.hex_first_row = std::min(first, max_first);
}

} // namespace tavlo::app
