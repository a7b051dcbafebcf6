#pragma once

#include "catalog/lang.hpp"
#include "text_input/actions.hpp"
#include "theme/palette.hpp"
#include "ui/context.hpp"
#include "ui/div.hpp"
#include "ui/focus.hpp"
#include "ui/input_handler.hpp"
#include "ui/text_system.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::text_input {

// Byte offsets into the field's UTF-8 text.
struct ByteRange {
    size_t start = 0;
    size_t end = 0;

    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

using Text = std::shared_ptr<const std::string>;

// The single-line text field. Its text is replaced whole by every edit; offsets are bytes and lie on
// character boundaries; only the input-method operations count in UTF-16 units.
class TextInput {
public:
    using Cx = ui::Context<TextInput>;

    TextInput(std::string_view content, std::string_view placeholder, Cx& cx);

    Text content;
    Text placeholder;
    std::optional<ByteRange> marked_range;
    std::optional<ui::ShapedLine> last_layout;
    ui::FocusHandle focus_handle;
    ByteRange selected_range;
    std::optional<ui::Bounds> last_bounds;
    bool selection_reversed = false;
    bool is_selecting = false;

    size_t cursor_offset() const { return selection_reversed ? selected_range.start : selected_range.end; }
    void move_to(size_t offset, Cx& cx);
    void select_to(size_t offset, Cx& cx);

    size_t next_grapheme_offset(size_t offset) const;
    size_t prev_grapheme_offset(size_t offset) const;
    ui::Utf16Range byte_range_to_utf16(ByteRange range) const;
    ByteRange utf16_range_to_bytes(ui::Utf16Range range) const;

    // The one edit: the range (else the composition, else the selection) becomes the text.
    void replace_range(std::optional<ui::Utf16Range> range, std::string_view text, Cx& cx);

    void backspace(const Backspace&, ui::Window&, Cx& cx);
    void delete_(const Delete&, ui::Window&, Cx& cx);
    void left(const Left&, ui::Window&, Cx& cx);
    void right(const Right&, ui::Window&, Cx& cx);
    void select_left(const SelectLeft&, ui::Window&, Cx& cx);
    void select_right(const SelectRight&, ui::Window&, Cx& cx);
    void select_all(const SelectAll&, ui::Window&, Cx& cx);
    void home(const Home&, ui::Window&, Cx& cx);
    void end(const End&, ui::Window&, Cx& cx);
    void paste(const Paste&, ui::Window&, Cx& cx);
    void copy(const Copy&, ui::Window&, Cx& cx);
    void cut(const Cut&, ui::Window&, Cx& cx);

    ui::Div render(ui::Window& window, Cx& cx);
    void on_mouse_down(const ui::MouseDownEvent& event, ui::Window& window, Cx& cx);
    void on_mouse_move(const ui::MouseMoveEvent& event, ui::Window& window, Cx& cx);
    void on_mouse_up(Cx& cx);
    size_t offset_at_point(ui::Point point) const;

    // The input method's operations, each with exclusive access to the field.
    ui::Utf16Selection ime_selected_range() const;
    std::optional<ui::Utf16Range> ime_marked_range() const;
    std::string ime_text_in_range(ui::Utf16Range range, std::optional<ui::Utf16Range>& adjusted) const;
    void ime_replace_text(std::optional<ui::Utf16Range> range, std::string_view text, Cx& cx);
    void ime_replace_and_mark(std::optional<ui::Utf16Range> range, std::string_view text,
                              std::optional<ui::Utf16Range> new_selection, Cx& cx);
    void ime_unmark();
    std::optional<ui::Bounds> ime_bounds_of_range(ui::Utf16Range range, ui::Bounds element_bounds) const;
    std::optional<size_t> ime_index_at_point(ui::Point point) const;

private:
    bool is_collapsed() const { return selected_range.start >= selected_range.end; }
    ByteRange target_range(std::optional<ui::Utf16Range> range) const;
};

// The walk of utf16_range_to_bytes over any text: the byte offset at which the UTF-16 count reaches
// the target, widened to the end of the character it falls in.
size_t utf16_to_byte_offset(std::string_view text, size_t utf16_offset);

// The field's colours and font by theme and language.
struct TextInputLook {
    ui::Rgba background, text, border, border_focused, placeholder, selection, cursor;
    std::string font_family;
};
TextInputLook text_input_look(const theme::Palette& palette, catalog::Lang lang);
// The look in force: the palette of the application's theme flag, the font of the current language.
TextInputLook text_input_look(const ui::App& app);

} // namespace tavlo::text_input
