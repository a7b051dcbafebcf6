#include "app/layout.hpp"

#include "app/actions.hpp"
#include "catalog/meta_text.hpp"
#include "catalog/texts.hpp"
#include "theme/dark_theme.hpp"
#include "theme/diff_colors.hpp"
#include "theme/palette.hpp"
#include "theme/ui_font.hpp"
#include "ui/canvas.hpp"
#include "ui/uniform_list.hpp"
#include "views/diff_view.hpp"
#include "views/folder_list.hpp"
#include "views/folding.hpp"
#include "views/hex_view.hpp"
#include "views/label_registry.hpp"
#include "views/scrolling.hpp"
#include "views/side_header.hpp"
#include "views/toolbar.hpp"
#include "views/widgets.hpp"

#include <fmt/format.h>
#include <numeric>

namespace tavlo::app {

namespace {

using views::colour;
using Cx = TavloApp::Cx;

struct Frame {
    TavloApp& app;
    ui::Window& window;
    Cx& cx;
    theme::Palette palette;
    theme::DiffColors colors;
    float width;
    const catalog::GuiTexts& t;
};

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
    std::string out;
    for (const std::string& s : texts) {
        if (!out.empty())
            out += separator;
        out += s;
    }
    return out;
}

std::vector<std::string> meta_diffs(const Frame& f) {
    const auto& docs = f.app.text_doc;
    if (!docs[0] || !docs[1])
        return {};
    return catalog::describe_meta_diffs(f.t, *docs[0], *docs[1]);
}

ui::Div status_text(std::string text) {
    return ui::div().text_size(12).whitespace_nowrap().child(std::move(text));
}

views::TextViewPosition text_position(TavloApp& self) {
    return {self.text_first_row, self.text_scroll_x, self.text_wheel_carry, self.scrollbar_drag,
            self.expanded_blocks};
}

// --- header section ---

views::SideHeaderModel side_model(const Frame& f, Side side) {
    views::SideHeaderModel m;
    m.mode = f.app.mode;
    m.side = side;
    switch (f.app.mode) {
    case ViewMode::Text:
        if (const auto& doc = f.app.text_doc[side]) {
            m.holds = true;
            m.name = doc->name;
            m.description =
                f.t.side_summary(catalog::encoding_name(doc->encoding, f.t),
                                 catalog::line_ending_name(doc->line_ending, f.t), doc->lines.size());
            if (!doc->final_newline)
                m.description += f.t.no_final_newline_suffix;
        }
        m.message = f.app.text_message[side];
        break;
    case ViewMode::Binary:
        if (const auto& file = f.app.binary_file[side]) {
            m.holds = true;
            m.name = file->name;
            m.description = f.t.n_bytes(file->bytes ? file->bytes->size() : 0);
        }
        m.message = f.app.binary_message[side];
        break;
    case ViewMode::Folder:
        if (const auto& path = f.app.folder_path[side]) {
            m.holds = true;
            m.name = path_text(*path);
        }
        break;
    }
    return m;
}

ui::Div side_header(const Frame& f, Side side) {
    views::SideHeaderHandlers h;
    h.open = f.cx.listener([side](TavloApp& self, const ui::ClickEvent&, ui::Window&, Cx& cx) {
        self.pick_side_path(side, cx);
    });
    h.paste = f.cx.listener(
        [side](TavloApp& self, const ui::ClickEvent&, ui::Window&, Cx& cx) { self.paste_side(side, cx); });
    h.close = f.cx.listener([side](TavloApp& self, const ui::ClickEvent&, ui::Window&, Cx& cx) {
        self.close_side_clicked(side, cx);
    });
    h.drop = f.cx.listener([side](TavloApp& self, const ui::ExternalPaths& drop, ui::Window&, Cx& cx) {
        self.drop_on_side(side, drop.paths, cx);
    });
    return views::render_side_header(side_model(f, side), f.palette, f.width, std::move(h));
}

ui::Div header_section(const Frame& f) {
    ui::Div section = ui::div()
                          .flex_col()
                          .flex_none()
                          .py(4)
                          .px(8)
                          .gap(4)
                          .bg(colour(f.palette.surface))
                          .child(ui::div()
                                     .flex_row()
                                     .gap(8)
                                     .child(side_header(f, Side::Left))
                                     .child(side_header(f, Side::Right)));
    if (f.app.mode != ViewMode::Folder)
        return section;
    const ui::Rgba muted = colour(f.palette.text_muted);
    return std::move(section).child(
        ui::div()
            .flex_row()
            .items_center()
            .gap(8)
            .child(ui::div().text_size(12).text_color(muted).child(std::string(f.t.exclude_label)))
            .child(ui::div().w_px(320).child(f.app.exclude_input))
            .child(ui::div().text_size(12).text_color(muted).child(std::string(f.t.exclude_hint))));
}

ui::Div notice_bar(const Frame& f) {
    ui::Div close = views::button_base("notice-close", true, false, f.palette)
                        .size_px(28)
                        .justify_center()
                        .tooltip(views::build_tooltip(std::string(f.t.close_tooltip)))
                        .on_click(f.cx.listener([](TavloApp& self, const ui::ClickEvent&, ui::Window&,
                                                   Cx& cx) { self.dismiss_notice(cx); }))
                        .child(views::icon("icons/dismiss.svg", 18, colour(f.palette.text)));
    return ui::div()
        .flex_row()
        .flex_none()
        .items_center()
        .gap(6)
        .py(2)
        .px(12)
        .bg(colour(f.palette.selected_bg))
        .child(ui::div().text_size(12).child(*f.app.notice))
        .child(views::register_label(std::move(close), std::string(f.t.close_tooltip)));
}

// --- bodies ---

ui::AnyElement text_body(const Frame& f) {
    TavloApp& app = f.app;
    if (!app.text_result)
        return views::render_empty_state(f.palette, std::string(f.t.text_empty_title),
                                         std::string(f.t.text_empty_hint), "icons/document_text.svg",
                                         f.cx.listener([](TavloApp& self, const ui::ClickEvent&, ui::Window&,
                                                          Cx& cx) { self.load_sample(cx); }));
    const std::shared_ptr<const engine::TextDiff> diff = app.text_result;
    const std::vector<std::string> meta = meta_diffs(f);
    const std::string joined = join(meta, f.t.list_separator);

    ui::Div column = ui::div().size_full().flex_col();
    if (!diff->hunks.empty()) {
        if (!meta.empty())
            std::move(column).child(views::render_notice(
                f.colors.changed_line.to_rgba(), f.t.besides_lines_these_differ(joined), f.palette.text));
    } else {
        const bool ignoring = app.settings.options.ignore_whitespace || app.settings.options.ignore_case;
        std::string text(ignoring ? f.t.no_differences_ignored : f.t.no_differences);
        if (!meta.empty())
            text += f.t.however_these_differ(joined);
        std::move(column).child(
            views::render_notice(f.colors.added_line.to_rgba(), std::move(text), f.palette.text));
    }

    const std::shared_ptr<const views::DisplayList> items =
        app.view_cache.display_list(diff, app.settings.collapse_unchanged, app.expanded_blocks);
    app.settle_text_view(items->size(),
                         [&](std::size_t i) { return static_cast<std::size_t>((*items)[i].key()); });

    const views::DiffViewInputs in{.current_hunk = app.current_hunk,
                                   .diff = diff,
                                   .items = items,
                                   .measure = app.view_cache.line_measure(diff),
                                   .metrics = app.text_metrics,
                                   .hits = app.text_hits,
                                   .long_lines = app.view_cache.long_lines(diff),
                                   .first_row = app.text_first_row,
                                   .scroll_x = app.text_scroll_x,
                                   .palette = f.palette,
                                   .colors = f.colors};
    ui::Canvas paint = ui::canvas([in](ui::Bounds bounds, ui::Window& window, ui::App&) {
        views::paint_diff_rows(in, bounds, window);
    });
    ui::Div view =
        ui::div()
            .id("diff-view")
            .flex_1()
            .min_h_0()
            .child(std::move(paint).size_full())
            .on_mouse_down(
                ui::MouseButton::Left,
                f.cx.listener([](TavloApp& self, const ui::MouseDownEvent& e, ui::Window&, Cx& cx) {
                    if (views::diff_view_mouse_down(e.position, *self.text_metrics, *self.text_hits,
                                                    text_position(self)))
                        cx.notify();
                }))
            .on_mouse_move(
                f.cx.listener([](TavloApp& self, const ui::MouseMoveEvent& e, ui::Window&, Cx& cx) {
                    if (views::drag_scrollbar(e.position, e.pressed_button, *self.text_metrics,
                                              text_position(self)))
                        cx.notify();
                }))
            .on_mouse_up(ui::MouseButton::Left,
                         f.cx.listener([](TavloApp& self, const ui::MouseUpEvent&, ui::Window&, Cx&) {
                             views::end_scrollbar_drag(text_position(self));
                         }))
            .on_scroll_wheel(
                f.cx.listener([](TavloApp& self, const ui::ScrollWheelEvent& e, ui::Window&, Cx& cx) {
                    if (views::scroll_diff_view(e, *self.text_metrics, text_position(self)))
                        cx.notify();
                }));
    return std::move(column).child(std::move(view));
}

ui::AnyElement binary_body(const Frame& f) {
    TavloApp& app = f.app;
    if (!app.binary_file[0] || !app.binary_file[1] || !app.byte_diff)
        return views::render_empty_state(f.palette, std::string(f.t.binary_empty_title),
                                         std::string(f.t.binary_empty_hint), "icons/code.svg", std::nullopt);
    const std::shared_ptr<const engine::ByteDiff> diff = app.byte_diff;
    ui::Div column = ui::div().size_full().flex_col();
    if (!diff->ranges.empty()) {
        if (diff->left_len != diff->right_len)
            std::move(column).child(views::render_notice(
                f.colors.changed_line.to_rgba(),
                f.t.binary_sizes_differ(f.t.n_bytes(diff->left_len), f.t.n_bytes(diff->right_len)),
                f.palette.text));
    } else {
        std::move(column).child(views::render_notice(f.colors.added_line.to_rgba(),
                                                     std::string(f.t.binary_identical), f.palette.text));
    }
    app.settle_hex_view();
    auto empty = std::make_shared<const std::string>();
    const auto bytes = [&](Side side) {
        const auto& b = app.binary_file[side]->bytes;
        return b ? b : empty;
    };
    const views::HexViewInputs in{app.current_range, bytes(Side::Left), bytes(Side::Right), diff,
                                  app.hex_metrics,   app.hex_first_row, app.hex_scroll_x,   f.palette,
                                  f.colors};
    ui::Canvas paint = ui::canvas(
        [in](ui::Bounds bounds, ui::Window& window, ui::App&) { views::paint_hex_rows(in, bounds, window); });
    return std::move(column).child(
        ui::div()
            .id("hex-view")
            .flex_1()
            .min_h_0()
            .child(std::move(paint).size_full())
            .on_scroll_wheel(
                f.cx.listener([](TavloApp& self, const ui::ScrollWheelEvent& e, ui::Window&, Cx& cx) {
                    if (views::scroll_hex_view(e, *self.hex_metrics,
                                               {self.hex_first_row, self.hex_scroll_x, self.hex_wheel_carry}))
                        cx.notify();
                })));
}

ui::AnyElement folder_body(const Frame& f) {
    TavloApp& app = f.app;
    if (!app.folder_path[0] || !app.folder_path[1])
        return views::render_empty_state(f.palette, std::string(f.t.folder_empty_title),
                                         std::string(f.t.folder_empty_hint), "icons/folder.svg",
                                         std::nullopt);
    if (!app.folder_outcome)
        return ui::div().size_full().flex_row().justify_center().pt(40).child(
            ui::div()
                .text_size(14)
                .text_color(colour(f.palette.text_muted))
                .child(std::string(f.t.comparing)));
    const std::shared_ptr<const engine::FolderOutcome> outcome = app.folder_outcome;
    if (const auto* failed = std::get_if<engine::Failed>(outcome.get()))
        return views::render_notice(f.colors.removed_line.to_rgba(), failed->message, f.palette.text);
    const engine::FolderCounts counts = app.view_cache.folder_counts(outcome);

    ui::Div column = ui::div().size_full().flex_col();
    if (counts.changed + counts.added + counts.removed + counts.other == 0)
        std::move(column).child(views::render_notice(f.colors.added_line.to_rgba(),
                                                     std::string(f.t.folders_identical), f.palette.text));

    views::FolderListModel model;
    model.listing = app.view_cache.folder_listing(outcome, app.settings.only_differences);
    model.selected_entry = app.selected_entry;
    model.palette = f.palette;
    model.colors = f.colors;
    model.on_click = [weak = f.cx.weak_entity()](engine::FolderEntry entry) -> ui::Listener<ui::ClickEvent> {
        return [weak, entry = std::move(entry)](const ui::ClickEvent& e, ui::Window&, ui::App& app) {
            weak.update(app,
                        [&](TavloApp& self, Cx& cx) { self.open_folder_entry(entry, e.click_count(), cx); });
        };
    };
    const std::size_t count = model.listing->entries.size();
    return std::move(column).child(
        ui::uniform_list(
            "folder", count,
            [model = std::move(model)](std::size_t start, std::size_t end, ui::Window&, ui::App&) {
                return views::folder_rows(start, end, model);
            })
            .flex_1()
            .min_h_0());
}

// --- status bar ---

void folder_status(const Frame& f, ui::Div& bar) {
    const auto& outcome = f.app.folder_outcome;
    if (!outcome || !std::holds_alternative<engine::Entries>(*outcome)) {
        std::move(bar).child(status_text(std::string(f.t.folder_mode_hint)));
        return;
    }
    const auto [same, changed, added, removed, other] = f.app.view_cache.folder_counts(outcome);
    std::move(bar)
        .child(views::legend_item(f.colors.changed_mark.to_rgba(), f.t.folder_changed_count(changed)))
        .child(views::legend_item(f.colors.added_mark.to_rgba(), f.t.folder_added_count(added)))
        .child(views::legend_item(f.colors.removed_mark.to_rgba(), f.t.folder_removed_count(removed)));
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
    if (f.app.current_hunk)
        std::move(bar).child(
            status_text(f.t.difference_position(*f.app.current_hunk + 1, diff.hunks.size())));
    std::move(bar)
        .child(views::legend_item(f.colors.changed_mark.to_rgba(), f.t.lines_changed(diff.changed)))
        .child(views::legend_item(f.colors.removed_mark.to_rgba(), f.t.lines_removed(diff.removed)))
        .child(views::legend_item(f.colors.added_mark.to_rgba(), f.t.lines_added(diff.added)));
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
    if (diff.ranges.empty())
        return;
    const std::uint64_t amount =
        std::accumulate(diff.ranges.begin(), diff.ranges.end(), std::uint64_t{0},
                        [](std::uint64_t sum, const auto& r) { return sum + (r.second - r.first); });
    const std::uint64_t first = diff.ranges.front().first;
    std::move(bar)
        .child(views::legend_item(f.colors.changed_mark.to_rgba(), f.t.binary_different(f.t.n_bytes(amount))))
        .child(
            status_text(f.t.binary_first_difference(fmt::format("{:08X}", first), fmt::format("{}", first))));
}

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

// --- toolbar ---

// The toggles act on what the toolbar showed (`shown`, `lang`) when it was built, not on the state at the
// time of the click.
void run_toolbar_command(TavloApp& self, views::ToolbarCommand command, const views::ToolbarModel& shown,
                         catalog::Lang lang, Cx& cx) {
    if (const auto* mode = std::get_if<ViewMode>(&command)) {
        self.select_mode(*mode, cx);
        return;
    }
    switch (std::get<views::ToolbarAction>(command)) {
    case views::ToolbarAction::Swap:
        self.swap_sides(cx);
        return;
    case views::ToolbarAction::Refresh:
        self.refresh_folder(cx);
        return;
    case views::ToolbarAction::OnlyDifferences:
        self.toggle_only_differences(shown.only_differences, cx);
        return;
    case views::ToolbarAction::PrevDifference:
        self.go_to_difference(false, cx);
        return;
    case views::ToolbarAction::NextDifference:
        self.go_to_difference(true, cx);
        return;
    case views::ToolbarAction::Collapse:
        self.toggle_collapse(shown.collapse_unchanged, cx);
        return;
    case views::ToolbarAction::IgnoreWhitespace:
        self.toggle_ignore_whitespace(shown.ignore_whitespace, cx);
        return;
    case views::ToolbarAction::IgnoreCase:
        self.toggle_ignore_case(shown.ignore_case, cx);
        return;
    case views::ToolbarAction::CycleLanguage:
        self.cycle_language(lang, cx);
        return;
    }
}

ui::Div toolbar(const Frame& f) {
    TavloApp& app = f.app;
    views::ToolbarModel m;
    m.mode = app.mode;
    m.has_differences = app.mode == ViewMode::Text     ? app.text_result && !app.text_result->hunks.empty()
                        : app.mode == ViewMode::Binary ? app.byte_diff && !app.byte_diff->ranges.empty()
                                                       : false;
    m.both_folders = app.folder_path[0] && app.folder_path[1];
    m.only_differences = app.settings.only_differences;
    m.collapse_unchanged = app.settings.collapse_unchanged;
    m.ignore_whitespace = app.settings.options.ignore_whitespace;
    m.ignore_case = app.settings.options.ignore_case;
    const catalog::Lang lang = catalog::current_lang;
    const views::ClickFactory factory =
        [&f, m, lang](views::ToolbarCommand command) -> ui::Listener<ui::ClickEvent> {
        return f.cx.listener([command, m, lang](TavloApp& self, const ui::ClickEvent&, ui::Window&, Cx& cx) {
            run_toolbar_command(self, command, m, lang, cx);
        });
    };
    return views::render_toolbar(m, f.palette, f.width, factory);
}

} // namespace

ui::AnyElement build_main_window(TavloApp& app, ui::Window& window, TavloApp::Cx& cx) {
    views::clear_labels();
    const Frame f{app,
                  window,
                  cx,
                  theme::palette(theme::dark_theme(cx.app)),
                  theme::diff_colors(app.dark),
                  window.viewport_size().width,
                  catalog::gui_texts(catalog::current_lang)};
    const ui::Rgba drop_tint = colour(f.palette.brand).with_alpha(0.15f);

    ui::Div root = ui::div()
                       .id("root")
                       .key_context("Tavlo")
                       .track_focus(app.focus)
                       .size_full()
                       .flex_col()
                       .bg(colour(f.palette.background))
                       .text_color(colour(f.palette.text))
                       .font_family(theme::ui_font_family(catalog::current_lang))
                       .on_action<NextDiff>(cx.listener([](TavloApp& self, const NextDiff&, ui::Window&,
                                                           Cx& cx) { self.go_to_difference(true, cx); }))
                       .on_action<PrevDiff>(cx.listener([](TavloApp& self, const PrevDiff&, ui::Window&,
                                                           Cx& cx) { self.go_to_difference(false, cx); }))
                       .on_action<Refresh>(cx.listener([](TavloApp& self, const Refresh&, ui::Window&,
                                                          Cx& cx) { self.refresh_action(cx); }))
                       .drag_over([drop_tint](ui::Style& s) { s.background = drop_tint; })
                       .on_drop(cx.listener([](TavloApp& self, const ui::ExternalPaths& drop,
                                               ui::Window& window, Cx& cx) {
                           self.drop_on_window(drop.paths, drop.position.x, window.viewport_size().width, cx);
                       }));

    std::move(root).child(toolbar(f)).child(header_section(f));
    if (app.notice)
        std::move(root).child(notice_bar(f));

    ui::AnyElement body;
    switch (app.mode) {
    case ViewMode::Text:
        body = text_body(f);
        break;
    case ViewMode::Binary:
        body = binary_body(f);
        break;
    case ViewMode::Folder:
        body = folder_body(f);
        break;
    }
    std::move(root)
        .child(ui::div().flex_1().min_h_0().relative().child(ui::div()
                                                                 .absolute()
                                                                 .top(ui::Length::px(0))
                                                                 .left(ui::Length::px(0))
                                                                 .size_full()
                                                                 .bg(colour(f.palette.background))
                                                                 .child(std::move(body))))
        .child(status_bar(f));
    return root;
}

} // namespace tavlo::app
