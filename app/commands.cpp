/*
 * Implements TavloApp's commands: moving between differences, toggling display and comparison
 * settings, switching mode or language, committing exclude patterns, opening folder entries and
 * dispatching toolbar commands. The toggles take the state the control showed and store its
 * opposite, save the settings, and end with cx.notify so the window redraws. Settings that change
 * how content is compared set text_dirty and folder_dirty, which leaves the recomputation to
 * whatever reads those flags.
 */
#include "app/tavlo_app.hpp"
#include "catalog/texts.hpp"
#include "sys/fs.hpp"
#include "ui/app.hpp"

namespace tavlo::app {

void TavloApp::go_to_difference(bool forward, Cx& cx) {
    if (mode == ViewMode::Text) {
        if (!text_result || text_result->hunks.empty())
            return;
        const auto& hunks = text_result->hunks;
        // The search starts from the current hunk's start, or from the anchor row when no hunk is
        // selected.
        const std::size_t reference = current_hunk ? hunks[*current_hunk].start : text_view.text_anchor_row;
        // The search wraps around: when no hunk lies beyond the reference, forward picks the first
        // hunk and backward picks the last. For example, with starts 10, 40 and 90 and a reference
        // of 90, forward finds none greater and picks 10.
        std::size_t chosen = forward ? 0 : hunks.size() - 1;
        if (forward) {
            for (std::size_t i = 0; i < hunks.size(); ++i)
                if (hunks[i].start > reference) {
                    chosen = i;
                    break;
                }
        } else {
            // The post-decrement test lets unsigned i visit size-1 down to 0 without wrapping
            // below zero.
            for (std::size_t i = hunks.size(); i-- > 0;)
                if (hunks[i].start < reference) {
                    chosen = i;
                    break;
                }
        }
        current_hunk = chosen;
        scroll_to_row = hunks[chosen].start;
    } else if (mode == ViewMode::Binary) {
        if (!byte_diff || byte_diff->ranges.empty())
            return;
        const std::size_t n = byte_diff->ranges.size();
        std::size_t next = 0;
        if (current_range)
            next = forward ? (*current_range + 1) % n : (*current_range + n - 1) % n;
        current_range = next;
        // Each hex row holds sixteen bytes, so a range starting at byte 40 scrolls to row 2.
        hex_scroll_to_row = static_cast<std::size_t>(byte_diff->ranges[next].first / 16);
    }
    cx.notify();
}

void TavloApp::refresh_folder(Cx& cx) {
    folder_dirty = true;
    cx.notify();
}

void TavloApp::refresh_action(Cx& cx) {
    if (mode == ViewMode::Folder)
        refresh_folder(cx);
}

void TavloApp::toggle_collapse(bool held, Cx& cx) {
    // The anchor row becomes the scroll target, so the next frame returns to it once the collapsed
    // layout changes.
    settings.collapse_unchanged = !held;
    scroll_to_row = static_cast<std::size_t>(text_view.text_anchor_row);
    save_settings();
    cx.notify();
}

void TavloApp::toggle_only_differences(bool held, Cx& cx) {
    settings.only_differences = !held;
    save_settings();
    cx.notify();
}

void TavloApp::toggle_ignore_whitespace(bool held, Cx& cx) {
    settings.options.ignore_whitespace = !held;
    // Whitespace handling affects both text and folder comparisons, so both are marked for
    // recomputation.
    text_dirty = true;
    folder_dirty = true;
    save_settings();
    cx.notify();
}

void TavloApp::toggle_ignore_case(bool held, Cx& cx) {
    settings.options.ignore_case = !held;
    text_dirty = true;
    folder_dirty = true;
    save_settings();
    cx.notify();
}

void TavloApp::select_mode(ViewMode new_mode, Cx& cx) {
    mode = new_mode;
    notice.reset();
    cx.notify();
}

void TavloApp::cycle_language(catalog::Lang held, Cx& cx) {
    // This steps to the language after held and wraps from the last back to the first. The exclude
    // field's placeholder is then swapped for the new language's text.
    const auto next = static_cast<catalog::Lang>((static_cast<std::size_t>(held) + 1) % catalog::lang_count);
    catalog::current_lang = next;
    settings.locale = next;
    auto placeholder = std::make_shared<const std::string>(catalog::gui_texts(next).exclude_placeholder);
    exclude_input.update(cx.app, [&](text_input::TextInput& field, text_input::TextInput::Cx& fcx) {
        field.placeholder = placeholder;
        fcx.notify();
    });
    save_settings();
    cx.notify();
}

void TavloApp::dismiss_notice(Cx& cx) {
    notice.reset();
    cx.notify();
}

void TavloApp::commit_excludes(Cx& cx) {
    const text_input::Text content = exclude_input.read(cx.app).content;
    const std::string_view typed = content ? std::string_view(*content) : std::string_view();
    // Unchanged text does nothing: there is no save, no folder recomputation and no redraw.
    if (typed == settings.excludes)
        return;
    settings.excludes = std::string(typed);
    folder_dirty = true;
    save_settings();
    cx.notify();
}

void TavloApp::open_folder_entry(const engine::FolderEntry& entry, unsigned click_count, Cx& cx) {
    selected_entry = entry.path;
    // A single click only selects the entry. A double click on a file opens it on both sides.
    if (click_count >= 2 && !entry.is_folder) {
        Pair<std::optional<std::string>> candidate;
        for (const Side side : engine::both_sides) {
            if (!folder_path[side])
                continue;
            // The raw relative path names the files even where a name is not valid UTF-8.
            const std::string& relative = entry.raw_path.empty() ? entry.path : entry.raw_path;
            std::string joined = *folder_path[side] + "/" + relative;
            // Only a side where the joined path exists and is not a folder gets a candidate. The
            // loop below closes the other side, so a file present on one side opens against an
            // empty side.
            if (auto meta = sys::metadata(joined); meta && !meta->is_folder)
                candidate[side] = std::move(joined);
        }
        mode = entry.binary ? ViewMode::Binary : ViewMode::Text;
        for (const Side side : engine::both_sides) {
            if (candidate[side])
                open_side(side, *candidate[side]);
            else
                close_side(side);
        }
        notice = catalog::gui_texts(catalog::current_lang).opened_from_folder(entry.path);
    }
    cx.notify();
}

void TavloApp::run_toolbar_command(views::ToolbarCommand command, const views::ToolbarModel& shown,
                                   catalog::Lang lang, Cx& cx) {
    // A command is either a mode to select or an action. The shown toolbar state is passed so that
    // each toggle inverts what the toolbar displayed.
    if (const auto* mode = std::get_if<ViewMode>(&command)) {
        select_mode(*mode, cx);
        return;
    }
    switch (std::get<views::ToolbarAction>(command)) {
    case views::ToolbarAction::Swap:
        swap_sides(cx);
        return;
    case views::ToolbarAction::Refresh:
        refresh_folder(cx);
        return;
    case views::ToolbarAction::OnlyDifferences:
        toggle_only_differences(shown.only_differences, cx);
        return;
    case views::ToolbarAction::PrevDifference:
        go_to_difference(false, cx);
        return;
    case views::ToolbarAction::NextDifference:
        go_to_difference(true, cx);
        return;
    case views::ToolbarAction::Collapse:
        toggle_collapse(shown.collapse_unchanged, cx);
        return;
    case views::ToolbarAction::IgnoreWhitespace:
        toggle_ignore_whitespace(shown.ignore_whitespace, cx);
        return;
    case views::ToolbarAction::IgnoreCase:
        toggle_ignore_case(shown.ignore_case, cx);
        return;
    case views::ToolbarAction::CycleLanguage:
        cycle_language(lang, cx);
        return;
    }
}

} // namespace tavlo::app
