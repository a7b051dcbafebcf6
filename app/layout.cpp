/*
 * Assembles the main window each frame as one column: the toolbar, the two side headers, an
 * optional notice bar, the body for the current mode and the status bar. side_model turns the
 * app's state for the current mode into what a side header shows. side_header wires the header's
 * open, paste, close and drop handlers back to TavloApp methods. The root element handles the
 * NextDiff, PrevDiff and Refresh actions, accepts paths dropped anywhere on the window, and tints
 * itself while a drag hovers over it.
 */
#include "app/layout.hpp"

#include "app/actions.hpp"
#include "app/window_parts.hpp"
#include "catalog/meta_text.hpp"
#include "theme/dark_theme.hpp"
#include "theme/ui_font.hpp"
#include "views/label_registry.hpp"
#include "views/side_header.hpp"
#include "views/widgets.hpp"

namespace tavlo::app {

namespace {

using detail::Cx;
using detail::Frame;
using views::colour;

// --- header section ---

views::SideHeaderModel side_model(const Frame& f, Side side) {
    views::SideHeaderModel m;
    m.mode = f.app.mode;
    m.side = side;
    switch (f.app.mode) {
    case ViewMode::Text:
        // The side holds content only when its document is loaded. The message is copied either
        // way, so an error can show without a document.
        if (const auto& doc = f.app.text_doc[side]) {
            m.holds = true;
            m.name = doc->name;
            m.description =
                f.t.side_summary(catalog::encoding_name(doc->encoding, f.t),
                                 catalog::line_ending_name(doc->line_ending, f.t), doc->lines.size());
            // The suffix is appended only when the last line has no newline.
            if (!doc->final_newline)
                m.description += f.t.no_final_newline_suffix;
        }
        m.message = f.app.text_message[side];
        break;
    case ViewMode::Binary:
        if (const auto& file = f.app.binary_file[side]) {
            m.holds = true;
            m.name = file->name;
            // A file without a byte buffer is described as zero bytes.
            m.description = f.t.n_bytes(file->bytes ? file->bytes->size() : 0);
        }
        m.message = f.app.binary_message[side];
        break;
    case ViewMode::Folder:
        if (const auto& path = f.app.folder_path[side]) {
            m.holds = true;
            // Folder mode shows only the path; it sets no description or message.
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
    // The exclude-pattern row appears only in folder mode, between the side headers and the body.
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
    // This is called only when notice holds a value, because it dereferences it.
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

} // namespace

ui::AnyElement build_main_window(TavloApp& app, ui::Window& window, TavloApp::Cx& cx) {
    // The registry is cleared before any widget registers a label, so it holds only labels
    // registered during this build.
    views::clear_labels();
    // The palette follows the UI theme while the diff colours follow app.dark, so the two are
    // chosen separately.
    const Frame f{app,
                  window,
                  cx,
                  theme::palette(theme::dark_theme(cx.app)),
                  theme::diff_colors(app.dark),
                  window.viewport_size().width,
                  catalog::gui_texts(catalog::current_lang)};
    // This faint brand tint is applied as the background while paths are dragged over the window.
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

    // The toolbar and headers come first, then the notice bar if a notice is held, so the notice
    // sits directly above the body.
    std::move(root).child(detail::toolbar(f)).child(header_section(f));
    if (app.notice)
        std::move(root).child(notice_bar(f));

    ui::AnyElement body;
    // Each of the three modes has its own body builder, and these are the only three cases
    // handled.
    switch (app.mode) {
    case ViewMode::Text:
        body = detail::text_body(f);
        break;
    case ViewMode::Binary:
        body = detail::binary_body(f);
        break;
    case ViewMode::Folder:
        body = detail::folder_body(f);
        break;
    }
    // The body sits in an absolutely positioned, full-size layer inside a flex_1, min_h_0
    // container. This lets it fill the space between the headers and the status bar, and lets it
    // shrink below its content height.
    std::move(root)
        .child(ui::div().flex_1().min_h_0().relative().child(ui::div()
                                                                 .absolute()
                                                                 .top(ui::Length::px(0))
                                                                 .left(ui::Length::px(0))
                                                                 .size_full()
                                                                 .bg(colour(f.palette.background))
                                                                 .child(std::move(body))))
        .child(detail::status_bar(f));
    // The status bar is the last child, so it stays below the body.
    return root;
}

} // namespace tavlo::app
