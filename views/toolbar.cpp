/*
 * Builds the toolbar row for one frame: the logo, the three mode tabs, the commands of the current
 * mode, and the language button at the far end. Whether tabs and buttons show their names depends
 * on the window width against limits set per language; below a limit they show icons with
 * tooltips. Clicks become listeners through the caller's factory, one per tab and per enabled
 * button, from the command each issues.
 */
#include "views/toolbar.hpp"

#include "catalog/texts.hpp"
#include "sys/check.hpp"
#include "ui/svg.hpp"
#include "views/folding.hpp"
#include "views/label_registry.hpp"
#include "views/widgets.hpp"

#include <array>
#include <cmath>
#include <fmt/format.h>

namespace tavlo::views {

namespace {

struct Tab {
    ViewMode mode;
    const char* icon;
    // A pointer to the catalog member, so the name is read from the current language's texts each
    // frame.
    std::string_view catalog::GuiTexts::*name;
};

constexpr std::array<Tab, 3> s_tabs{{
    {ViewMode::Text, "icons/document_text.svg", &catalog::GuiTexts::tab_text},
    {ViewMode::Binary, "icons/code.svg", &catalog::GuiTexts::tab_binary},
    {ViewMode::Folder, "icons/folder.svg", &catalog::GuiTexts::tab_folder},
}};

// A NaN width counts as narrow.
bool at_least(float width, float limit) {
    return !std::isnan(width) && width >= limit;
}

} // namespace

// Below these widths the tabs, and the buttons, show only their icons. Where a row of labels is wider
// than the window it scrolls sideways rather than squeezing any item.
float tab_width_limit(catalog::Lang lang) {
    switch (lang) {
    case catalog::Lang::ja:
    case catalog::Lang::zh_cn:
    case catalog::Lang::ko:
        return 570;
    case catalog::Lang::en:
    case catalog::Lang::nl:
        return 640;
    case catalog::Lang::pt_br:
        return 680;
    }
    // Reached only with a value outside the listed languages.
    TAVLO_UNREACHABLE("unknown language");
}

float button_width_limit(catalog::Lang lang) {
    switch (lang) {
    case catalog::Lang::ja:
    case catalog::Lang::zh_cn:
        return 1064;
    case catalog::Lang::ko:
        return 1160;
    case catalog::Lang::en:
        return 1360;
    case catalog::Lang::nl:
        return 1640;
    case catalog::Lang::pt_br:
        return 1720;
    }
    TAVLO_UNREACHABLE("unknown language");
}

ui::Div toolbar_separator(ui::Rgba color) {
    // A 9-pixel slot with a 1-pixel line in its middle, as tall as the 24-pixel slot.
    return ui::div().w_px(9).h_px(24).flex_none().flex_row().justify_center().child(
        ui::div().w_px(1).h_full().bg(color));
}

ui::Div render_toolbar(const ToolbarModel& model, const theme::Palette& palette, float window_width,
                       const ClickFactory& on_click) {
    const catalog::Lang lang = catalog::current_lang;
    const catalog::GuiTexts& t = catalog::gui_texts(lang);
    const bool wide_tabs = at_least(window_width, tab_width_limit(lang));
    const bool wide_buttons = at_least(window_width, button_width_limit(lang));

    ui::Div row = ui::div()
                      .id("toolbar")
                      .flex_row()
                      .flex_none()
                      .items_center()
                      .gap(2)
                      .h_px(44)
                      .px(12)
                      .bg(colour(palette.background))
                      .overflow_x_scroll()
                      .child(ui::img("images/logo.png").size_px(22).flex_none());
    // The product name shows only with wide tabs, and the gap after the logo group narrows from 12
    // to 6 pixels without it.
    if (wide_tabs)
        std::move(row).child(
            ui::div().flex_none().pl(4).text_size(14).font_weight(700).whitespace_nowrap().child("Tavlo"));
    std::move(row).child(ui::div().flex_none().w_px(wide_tabs ? 12 : 6));

    for (size_t i = 0; i < s_tabs.size(); ++i) {
        // The current tab gets the full text colour and an accent bar and no hover colour; the
        // others are muted and highlight on hover.
        const bool current = model.mode == s_tabs[i].mode;
        const ui::Rgba content = colour(current ? palette.text : palette.text_muted);
        const std::string name(t.*s_tabs[i].name);
        ui::Div tab = ui::div()
                          .id("tab", i)
                          .relative()
                          .flex_row()
                          .flex_none()
                          .items_center()
                          .justify_center()
                          .cursor(ui::CursorStyle::PointingHand)
                          .gap(6)
                          .h_px(36)
                          .px(wide_tabs ? 12 : 10)
                          .text_size(14)
                          .whitespace_nowrap()
                          .text_color(content)
                          .child(icon(s_tabs[i].icon, 16, content));
        if (!current) {
            const ui::Rgba hover = colour(palette.hover_bg);
            std::move(tab).hover([hover](ui::Style& s) { s.background = hover; });
        }
        // Narrow tabs show only the icon, so the name moves into a tooltip; either way it is
        // registered as the tab's label.
        if (wide_tabs)
            std::move(tab).child(name);
        else
            std::move(tab).tooltip(build_tooltip(name));
        // The bar is placed absolutely, 10 pixels in from each side and 2 above the bottom,
        // against the tab, which is made relative for this.
        if (current)
            std::move(tab).child(ui::div()
                                     .absolute()
                                     .left(ui::Length::px(10))
                                     .right(ui::Length::px(10))
                                     .bottom(ui::Length::px(2))
                                     .h_px(3)
                                     .rounded(2)
                                     .bg(colour(palette.accent)));
        std::move(tab).on_click(on_click(s_tabs[i].mode));
        std::move(row).child(register_label(std::move(tab), name));
    }
    std::move(row).child(toolbar_separator(colour(palette.border)));

    // Narrow windows pass an empty label, which makes toolbar_button draw the icon alone and
    // register the tooltip as the label. A disabled button gets no click listener, so the factory
    // is called only for enabled ones.
    auto button = [&](std::string id, ToolbarAction action, const char* icon_path, std::string_view label,
                      std::string tooltip, bool enabled, bool active) {
        ui::Div b = toolbar_button(id, icon_path, wide_buttons ? label : std::string_view{},
                                   std::move(tooltip), enabled, active, palette);
        if (enabled)
            std::move(b).on_click(on_click(action));
        std::move(row).child(std::move(b));
    };

    button("swap", ToolbarAction::Swap, "icons/arrow_swap.svg", t.swap_label, std::string(t.swap_tooltip),
           true, false);
    // Folder mode: refresh needs both folders, and the only-differences button shows as active
    // while that filter is on.
    if (model.mode == ViewMode::Folder) {
        button("refresh", ToolbarAction::Refresh, "icons/arrow_clockwise.svg", t.refresh_label,
               std::string(t.refresh_tooltip), model.both_folders, false);
        button("only", ToolbarAction::OnlyDifferences, "icons/filter.svg", t.only_label,
               std::string(t.only_tooltip), true, model.only_differences);
    } else {
        // Text and binary: stepping between differences needs at least one; collapse exists only
        // for text, its tooltip naming the fold context row count.
        button("prev", ToolbarAction::PrevDifference, "icons/arrow_up.svg", t.prev_label,
               std::string(t.prev_tooltip), model.has_differences, false);
        button("next", ToolbarAction::NextDifference, "icons/arrow_down.svg", t.next_label,
               std::string(t.next_tooltip), model.has_differences, false);
        if (model.mode == ViewMode::Text)
            button("collapse", ToolbarAction::Collapse, "icons/arrow_collapse_all.svg", t.collapse_label,
                   t.collapse_tooltip(fold_context_rows), true, model.collapse_unchanged);
    }
    // The ignore buttons, after a second separator, in text and folder modes.
    if (model.mode != ViewMode::Binary) {
        std::move(row).child(toolbar_separator(colour(palette.border)));
        button("ignore-ws", ToolbarAction::IgnoreWhitespace, "icons/spacebar.svg", t.ignore_ws_label,
               std::string(t.ignore_ws_tooltip), true, model.ignore_whitespace);
        button("ignore-case", ToolbarAction::IgnoreCase, "icons/text_change_case.svg", t.ignore_case_label,
               std::string(t.ignore_case_tooltip), true, model.ignore_case);
    }
    // The growing spacer pushes the language button to the row's right end; when labels overflow,
    // the row scrolls sideways instead.
    std::move(row).child(ui::div().flex_1());
    const std::string_view own = own_language_name(lang);
    // The tooltip's prefix is fixed, the same in every language, followed by the current
    // language's own name.
    button("locale", ToolbarAction::CycleLanguage, "icons/local_language.svg", own,
           fmt::format("言語 / Language: {}", own), true, false);
    return row;
}

} // namespace tavlo::views
