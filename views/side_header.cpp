/*
 * Builds one side's header: open and, in text mode, paste buttons, then either a close button with
 * the held item's name and description or a hint to choose one, inside a column that takes dropped
 * paths and shows any message below. Also builds the card shown when a mode has nothing to
 * compare, and a one-line notice strip. Every part is rebuilt each frame from the model, and the
 * handlers are moved into the elements they serve.
 */
#include "views/side_header.hpp"

#include "catalog/texts.hpp"
#include "views/label_registry.hpp"
#include "views/widgets.hpp"

namespace tavlo::views {

ui::Div render_side_header(const SideHeaderModel& model, const theme::Palette& palette, float window_width,
                           SideHeaderHandlers handlers) {
    const catalog::GuiTexts& t = catalog::gui_texts(catalog::current_lang);
    // Buttons carry their labels only when half the window is at least 300 pixels: a 640-wide
    // window gives 320 and labels, a 580-wide one icons with tooltips.
    const bool labelled = window_width / 2 >= 300;
    const engine::Side side = model.side;

    ui::Div row = ui::div().flex_row().items_center().gap(2).min_w_0().overflow_hidden();
    // The open tooltip names a folder in folder mode and a file otherwise.
    std::move(row).child(header_button("open", side, "icons/folder_open.svg",
                                       labelled ? t.open_label : std::string_view{},
                                       std::string(model.mode == ViewMode::Folder ? t.open_folder_tooltip
                                                                                  : t.open_file_tooltip),
                                       palette)
                             .on_click(std::move(handlers.open)));
    if (model.mode == ViewMode::Text)
        std::move(row).child(header_button("paste", side, "icons/clipboard_paste.svg",
                                           labelled ? t.paste_label : std::string_view{},
                                           std::string(t.paste_tooltip), palette)
                                 .on_click(std::move(handlers.paste)));
    std::move(row).child(ui::div().w_px(6).flex_none());

    if (model.holds) {
        // A square icon-only button; its tooltip text is also registered as its label, as it shows
        // no text.
        ui::Div close =
            header_button_base("close", side, colour(palette.hover_bg), colour(palette.pressed_bg))
                .size_px(28)
                .justify_center()
                .child(icon("icons/dismiss.svg", 18, colour(palette.text)))
                .tooltip(build_tooltip(std::string(t.close_tooltip)))
                .on_click(std::move(handlers.close));
        std::move(row).child(register_label(std::move(close), std::string(t.close_tooltip)));
        // The id takes the side's index so the two sides' name boxes stay distinct; a long name is
        // cut with an ellipsis and shown whole in its tooltip.
        std::move(row).child(ui::div()
                                 .id("name", engine::index(side))
                                 .min_w_0()
                                 .overflow_hidden()
                                 .text_ellipsis()
                                 .text_size(14)
                                 .font_weight(700)
                                 .tooltip(build_tooltip(model.name))
                                 .child(model.name));
        // The description needs room, so narrow windows drop it.
        if (labelled && !model.description.empty())
            std::move(row).child(ui::div().pl(6).flex_shrink(1).min_w_0().child(
                truncated_label(colour(palette.text_muted), model.description)));
    } else {
        const bool folder = model.mode == ViewMode::Folder;
        // Nothing held: a hint chosen by side and by whether the mode compares folders.
        const std::string_view hint = side == engine::Side::Left
                                          ? (folder ? t.choose_left_folder : t.choose_left_file)
                                          : (folder ? t.choose_right_folder : t.choose_right_file);
        std::move(row).child(truncated_label(colour(palette.text_muted), std::string(hint)));
    }

    ui::Div outer =
        ui::div().flex_col().flex_1().min_w_0().overflow_hidden().on_drop(std::move(handlers.drop));
    // The drop target needs an id of its own to receive drops.
    std::move(outer).id("side", engine::index(side)).child(std::move(row));
    // The message goes on its own line under the row, in the warning colour.
    if (!model.message.empty())
        std::move(outer).child(
            ui::div().text_size(12).text_color(colour(palette.warning)).child(model.message));
    return outer;
}

ui::Div render_empty_state(const theme::Palette& palette, std::string title, std::string hint,
                           std::string icon_path, std::optional<ui::Listener<ui::ClickEvent>> sample) {
    ui::Div card =
        ui::div()
            .size_full()
            .flex_col()
            .items_center()
            .justify_center()
            .gap(4)
            .bg(colour(palette.background))
            .child(icon(std::move(icon_path), 40, colour(palette.text_muted)))
            .child(ui::div().mt(8).text_size(16).font_weight(700).child(std::move(title)))
            .child(ui::div().text_size(14).text_color(colour(palette.text_muted)).child(std::move(hint)));
    // Without a sample handler the card is only icon, title and hint.
    if (!sample)
        return card;
    // The button's text is read in the current language and is also registered as its label.
    const std::string label(catalog::gui_texts(catalog::current_lang).try_sample);
    const ui::Rgba pressed = colour(palette.accent_pressed);
    ui::Div button = ui::div()
                         .id("sample")
                         .mt(12)
                         .px(14)
                         .h_px(30)
                         .flex_row()
                         .items_center()
                         .rounded(4)
                         .bg(colour(palette.brand))
                         .text_size(14)
                         .text_color(colour(palette.on_brand))
                         .cursor(ui::CursorStyle::PointingHand)
                         .hover([pressed](ui::Style& s) { s.background = pressed; })
                         .child(label)
                         .on_click(std::move(*sample));
    return std::move(card).child(register_label(std::move(button), label));
}

// Padded text on the given background; the text colour comes as a packed value that colour()
// converts.
ui::Div render_notice(ui::Rgba background, std::string text, std::uint32_t text_color) {
    return ui::div()
        .flex_none()
        .px(12)
        .py(6)
        .bg(background)
        .text_size(14)
        .text_color(colour(text_color))
        .child(std::move(text));
}

} // namespace tavlo::views
