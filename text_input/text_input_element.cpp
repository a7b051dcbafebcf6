/*
 * Draws the field and feeds the input method. prepaint shapes the text, or the placeholder when
 * the text is empty, and prepares either a selection highlight or a cursor bar. paint draws them,
 * registers a fresh input handler while the field is focused, and then stores the shaped line and
 * bounds back into the TextInput for hit testing and input-method geometry. The handler forwards
 * each input-method call to the matching ime_ method through an entity update.
 */
#include "text_input/text_input_element.hpp"

#include "ui/window.hpp"

namespace tavlo::text_input {

namespace {

constexpr float cursor_width = 1.5f;
constexpr float underline_thickness = 1;

} // namespace

// The element spans the full width and one line of the window's line height.
ui::LayoutId TextInputElement::request_layout(ui::Window& window, ui::App&) {
    ui::Style style;
    style.size = {ui::Length::full(), ui::Length::px(window.line_height())};
    return window.request_layout(style, {});
}

void TextInputElement::prepaint(ui::Bounds bounds, ui::Window& window, ui::App& app) {
    const TextInput& input = m_input.read(app);
    TextInputLook look = text_input_look(app);
    ui::TextStyle style = window.text_style();
    bool empty = input.content->empty();
    const std::string& shown = empty ? *input.placeholder : *input.content;
    ui::Rgba color = empty ? look.placeholder : style.color;

    std::vector<ui::TextRun> runs;
    // Zero-length runs are skipped, and the runs cover the shown text exactly: "abcd" marked {1,3}
    // gives 1 plain, 2 underlined and 1 plain.
    auto run = [&](size_t len, bool underlined) {
        if (len == 0)
            return;
        ui::TextRun r{len, style.font(), color, std::nullopt, std::nullopt};
        if (underlined)
            r.underline = ui::Underline{underline_thickness, std::nullopt};
        runs.push_back(std::move(r));
    };
    // The composition is underlined only over real text, never over the placeholder.
    if (input.marked_range && !empty) {
        const auto& m = *input.marked_range;
        run(m.start, false);
        run(m.end - m.start, true);
        run(shown.size() - m.end, false);
    } else {
        run(shown.size(), false);
    }
    m_line = window.text_system().shape_line(shown, style.font_size, std::move(runs));

    m_selection.reset();
    m_cursor.reset();
    const auto& sel = input.selected_range;
    // A non-empty selection gets a highlight and no cursor; an empty one gets a thin bar at
    // cursor_offset().
    if (sel.start < sel.end) {
        float x0 = m_line.x_for_index(sel.start), x1 = m_line.x_for_index(sel.end);
        m_selection =
            ui::fill({{bounds.left() + x0, bounds.top()}, {x1 - x0, bounds.size.height}}, look.selection);
    } else {
        float x = m_line.x_for_index(input.cursor_offset());
        m_cursor =
            ui::fill({{bounds.left() + x, bounds.top()}, {cursor_width, bounds.size.height}}, look.cursor);
    }
}

// The handler is registered anew each frame with that frame's bounds, and only while the field is
// focused. The highlight is painted before the text, so it lies behind it. The cursor is painted
// after the text and only with focus.
void TextInputElement::paint(ui::Bounds bounds, ui::Window& window, ui::App& app) {
    const TextInput& input = m_input.read(app);
    bool focused = input.focus_handle.is_focused(window);
    if (focused)
        window.handle_input(input.focus_handle, std::make_unique<TextInputHandler>(bounds, m_input));
    if (m_selection)
        window.paint_quad(*m_selection);
    m_line.paint(bounds.origin, window.line_height(), window);
    if (m_cursor && focused)
        window.paint_quad(*m_cursor);
    // This is written last, so the stored layout and bounds match what was just painted.
    m_input.update(app, [&](TextInput& self, TextInput::Cx&) {
        self.last_layout = m_line;
        self.last_bounds = bounds;
    });
}

// Each input-method call runs inside an entity update, and its result is returned unchanged.
std::optional<ui::Utf16Selection> TextInputHandler::selected_text_range(bool, ui::Window&, ui::App& app) {
    return m_input.update(app, [](TextInput& t, TextInput::Cx&) { return t.ime_selected_range(); });
}

std::optional<ui::Utf16Range> TextInputHandler::marked_text_range(ui::Window&, ui::App& app) {
    return m_input.update(app, [](TextInput& t, TextInput::Cx&) { return t.ime_marked_range(); });
}

std::optional<std::string> TextInputHandler::text_for_range(ui::Utf16Range range,
                                                            std::optional<ui::Utf16Range>& adjusted,
                                                            ui::Window&, ui::App& app) {
    return m_input.update(app,
                          [&](TextInput& t, TextInput::Cx&) { return t.ime_text_in_range(range, adjusted); });
}

void TextInputHandler::replace_text_in_range(std::optional<ui::Utf16Range> range, std::string_view text,
                                             ui::Window&, ui::App& app) {
    m_input.update(app, [&](TextInput& t, TextInput::Cx& cx) { t.ime_replace_text(range, text, cx); });
}

void TextInputHandler::replace_and_mark_text_in_range(std::optional<ui::Utf16Range> range,
                                                      std::string_view text,
                                                      std::optional<ui::Utf16Range> new_selected_range,
                                                      ui::Window&, ui::App& app) {
    m_input.update(app, [&](TextInput& t, TextInput::Cx& cx) {
        t.ime_replace_and_mark(range, text, new_selected_range, cx);
    });
}

void TextInputHandler::unmark_text(ui::Window&, ui::App& app) {
    m_input.update(app, [](TextInput& t, TextInput::Cx&) { t.ime_unmark(); });
}

std::optional<ui::Bounds> TextInputHandler::bounds_for_range(ui::Utf16Range range, ui::Window&,
                                                             ui::App& app) {
    return m_input.update(
        app, [&](TextInput& t, TextInput::Cx&) { return t.ime_bounds_of_range(range, m_bounds); });
}

std::optional<size_t> TextInputHandler::character_index_for_point(ui::Point point, ui::Window&,
                                                                  ui::App& app) {
    return m_input.update(app, [&](TextInput& t, TextInput::Cx&) { return t.ime_index_at_point(point); });
}

} // namespace tavlo::text_input
