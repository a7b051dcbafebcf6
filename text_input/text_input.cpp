/*
 * The editing model of the single-line field: keyboard actions, mouse drags and input-method calls
 * all become byte ranges over an immutable shared string, and each edit rebuilds that string and
 * calls cx.notify(). Cursor steps follow grapheme clusters from an ICU break iterator, and UTF-16
 * units are used only at the input-method boundary. Hit testing and input-method geometry read
 * last_layout and last_bounds, which the painting element stores after each frame, so before the
 * first paint they answer 0 or nothing. The selection keeps start <= end, and selection_reversed
 * tells which end is the cursor.
 */
#include "text_input/text_input.hpp"

#include "sys/utf8.hpp"
#include "text_input/text_input_element.hpp"
#include "theme/dark_theme.hpp"
#include "theme/ui_font.hpp"

#include <compare>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace tavlo::text_input {

namespace {

// Coordinates compare in the total order of floats, so that a not-a-number lies beyond everything.
bool less(float a, float b) {
    return std::strong_order(a, b) < 0;
}

// A code point above the Basic Multilingual Plane needs a surrogate pair, so U+1F600 counts 2
// units and 'a' counts 1.
size_t utf16_len(char32_t ch) {
    return ch >= 0x10000 ? 2 : 1;
}

// Byte offsets of grapheme cluster boundaries around an offset, by ICU's extended clusters.
class Graphemes {
public:
    // One status runs through all three ICU calls, and an ICU call does nothing once the status
    // holds an error, so m_ok is true only if all three succeeded. The UTF-8 UText reads the
    // string's buffer in place, so the string must outlive this object and stay unchanged.
    explicit Graphemes(const std::string& text) {
        UErrorCode status = U_ZERO_ERROR;
        m_text = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        m_iter = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        ubrk_setUText(m_iter, m_text, &status);
        m_ok = U_SUCCESS(status);
    }
    ~Graphemes() {
        ubrk_close(m_iter);
        utext_close(m_text);
    }
    Graphemes(const Graphemes&) = delete;
    Graphemes& operator=(const Graphemes&) = delete;

    // Gives the first cluster boundary strictly after offset, as a byte index because the text is
    // UTF-8; preceding below gives the last one strictly before. Both give nothing on setup
    // failure or when no boundary lies that way.
    std::optional<size_t> following(size_t offset) {
        if (!m_ok)
            return std::nullopt;
        int32_t b = ubrk_following(m_iter, static_cast<int32_t>(offset));
        return b == UBRK_DONE ? std::nullopt : std::optional<size_t>(static_cast<size_t>(b));
    }
    std::optional<size_t> preceding(size_t offset) {
        if (!m_ok)
            return std::nullopt;
        int32_t b = ubrk_preceding(m_iter, static_cast<int32_t>(offset));
        return b == UBRK_DONE ? std::nullopt : std::optional<size_t>(static_cast<size_t>(b));
    }

private:
    UText* m_text = nullptr;
    UBreakIterator* m_iter = nullptr;
    bool m_ok = false;
};

Text share(std::string_view s) {
    return std::make_shared<const std::string>(s);
}

} // namespace

// Stops once the unit count reaches or passes the target, or at the end, so oversized offsets
// clamp to text.size(). For "a", U+1F600, "b" with target 2: 'a' gives bytes 1 and units 1, then
// the emoji gives bytes 5 and units 3, so the result is 5.
size_t utf16_to_byte_offset(std::string_view text, size_t utf16_offset) {
    size_t bytes = 0, units = 0;
    while (bytes < text.size() && units < utf16_offset)
        units += utf16_len(sys::next_code_point(text, bytes));
    return bytes;
}

TextInputLook text_input_look(const theme::Palette& palette, catalog::Lang lang) {
    return TextInputLook{
        .background = ui::rgb(palette.background),
        .text = ui::rgb(palette.text),
        .border = ui::rgb(palette.border_strong),
        .border_focused = ui::rgb(palette.accent),
        .placeholder = ui::rgb(palette.text_muted),
        .selection = ui::rgb(palette.accent).with_alpha(0.3f),
        .cursor = ui::rgb(palette.text),
        .font_family = theme::ui_font_family(lang),
    };
}

TextInputLook text_input_look(const ui::App& app) {
    return text_input_look(theme::palette(theme::dark_theme(app)), catalog::current_lang);
}

TextInput::TextInput(std::string_view content, std::string_view placeholder, Cx& cx)
    : content(share(content))
    , placeholder(share(placeholder))
    , focus_handle(cx.app.focus_handle()) {}

// selection_reversed is left as it is, which does not matter while the range is empty, because
// cursor_offset() then gives the same value either way.
void TextInput::move_to(size_t offset, Cx& cx) {
    selected_range = {offset, offset};
    cx.notify();
}

// Moves only the active end, the one cursor_offset() reports, and keeps the anchor. If the moved
// end crosses the anchor, the ends swap and the direction flips: from {2,5} forward, select_to(1)
// gives {2,1}, then {1,2} reversed, so the cursor is at 1.
void TextInput::select_to(size_t offset, Cx& cx) {
    if (selection_reversed)
        selected_range.start = offset;
    else
        selected_range.end = offset;
    if (selected_range.end < selected_range.start) {
        std::swap(selected_range.start, selected_range.end);
        selection_reversed = !selection_reversed;
    }
    cx.notify();
}

// Builds a new break iterator over the whole text on every call. An offset at or past the end
// stays at the end, and an ICU failure also moves to the end.
size_t TextInput::next_grapheme_offset(size_t offset) const {
    if (offset >= content->size())
        return content->size();
    Graphemes g(*content);
    return g.following(offset).value_or(content->size());
}

size_t TextInput::prev_grapheme_offset(size_t offset) const {
    if (offset == 0)
        return 0;
    Graphemes g(*content);
    return g.preceding(std::min(offset, content->size())).value_or(0);
}

ui::Utf16Range TextInput::byte_range_to_utf16(ByteRange range) const {
    // Counts every code point that starts before byte_offset, so an offset inside a multi-byte
    // character counts that whole character: in "é" (two bytes), byte 1 gives 1 unit.
    auto convert = [&](size_t byte_offset) {
        size_t units = 0;
        for (size_t i = 0; i < content->size() && i < byte_offset;)
            units += utf16_len(sys::next_code_point(*content, i));
        return units;
    };
    return {convert(range.start), convert(range.end)};
}

ByteRange TextInput::utf16_range_to_bytes(ui::Utf16Range range) const {
    return {utf16_to_byte_offset(*content, range.start), utf16_to_byte_offset(*content, range.end)};
}

// Chooses an explicit range first, then the active composition, then the selection, so an action
// that passes no range edits the composition whenever one is active.
ByteRange TextInput::target_range(std::optional<ui::Utf16Range> range) const {
    if (range) {
        ByteRange r = utf16_range_to_bytes(*range);
        // The platform should never send a backwards range; take it as the same range forwards.
        if (r.end < r.start)
            std::swap(r.start, r.end);
        return r;
    }
    return marked_range.value_or(selected_range);
}

// Offsets must not exceed the text's size, or substr throws std::out_of_range. The cursor lands
// just after the inserted text and any composition ends: "hello" with {1,3} and "X" becomes "hXlo"
// with the cursor at 2.
void TextInput::replace_range(std::optional<ui::Utf16Range> range, std::string_view text, Cx& cx) {
    ByteRange r = target_range(range);
    std::string next = content->substr(0, r.start);
    next += text;
    next += content->substr(r.end);
    content = share(next);
    size_t cursor = r.start + text.size();
    selected_range = {cursor, cursor};
    marked_range.reset();
    cx.notify();
}

// With an empty selection, the active end first extends one cluster back, so the deletion below
// removes that cluster; at offset 0 nothing is removed. Because no range is passed, an active
// composition is deleted instead of the selection.
void TextInput::backspace(const Backspace&, ui::Window&, Cx& cx) {
    if (is_collapsed())
        select_to(prev_grapheme_offset(cursor_offset()), cx);
    replace_range(std::nullopt, "", cx);
}

// Mirrors backspace: an empty selection extends one cluster forward, and at the end of the text
// nothing is removed.
void TextInput::delete_(const Delete&, ui::Window&, Cx& cx) {
    if (is_collapsed())
        select_to(next_grapheme_offset(cursor_offset()), cx);
    replace_range(std::nullopt, "", cx);
}

void TextInput::left(const Left&, ui::Window&, Cx& cx) {
    if (is_collapsed())
        move_to(prev_grapheme_offset(cursor_offset()), cx);
    else
        move_to(selected_range.start, cx);
}

void TextInput::right(const Right&, ui::Window&, Cx& cx) {
    if (is_collapsed())
        move_to(next_grapheme_offset(selected_range.end), cx);
    else
        move_to(selected_range.end, cx);
}

void TextInput::select_left(const SelectLeft&, ui::Window&, Cx& cx) {
    select_to(prev_grapheme_offset(cursor_offset()), cx);
}

void TextInput::select_right(const SelectRight&, ui::Window&, Cx& cx) {
    select_to(next_grapheme_offset(cursor_offset()), cx);
}

// Ends as {0, size} forward either way: if the flag was reversed, select_to sets start to size,
// and the swap restores {0, size} and clears the flag.
void TextInput::select_all(const SelectAll&, ui::Window&, Cx& cx) {
    move_to(0, cx);
    select_to(content->size(), cx);
}

void TextInput::home(const Home&, ui::Window&, Cx& cx) {
    move_to(0, cx);
}

void TextInput::end(const End&, ui::Window&, Cx& cx) {
    move_to(content->size(), cx);
}

// Does nothing when there is no clipboard item or the item has no text. Bytes are checked one at a
// time, so a CR LF pair becomes two blanks.
void TextInput::paste(const Paste&, ui::Window&, Cx& cx) {
    auto item = cx.app.read_from_clipboard();
    if (!item)
        return;
    auto text = item->text();
    if (!text)
        return;
    // One line: every line break character becomes a blank.
    for (char& c : *text)
        if (c == '\r' || c == '\n')
            c = ' ';
    replace_range(std::nullopt, *text, cx);
}

void TextInput::copy(const Copy&, ui::Window&, Cx& cx) {
    if (selected_range.start >= selected_range.end)
        return;
    cx.app.write_to_clipboard(ui::ClipboardItem::from_text(
        content->substr(selected_range.start, selected_range.end - selected_range.start)));
}

void TextInput::cut(const Cut& action, ui::Window& window, Cx& cx) {
    if (selected_range.start >= selected_range.end)
        return;
    copy(Copy{}, window, cx);
    (void)action;
    replace_range(std::nullopt, "", cx);
}

// Built anew each frame, so a theme change shows on the next render. A left-button release inside
// or outside the field ends a drag.
ui::Div TextInput::render(ui::Window& window, Cx& cx) {
    TextInputLook look = text_input_look(cx.app);
    bool focused = focus_handle.is_focused(window);
    auto on = [&](auto method) {
        return cx.listener([method](TextInput& self, const auto& action, ui::Window& w, Cx& c) {
            (self.*method)(action, w, c);
        });
    };
    return ui::div()
        .key_context(std::string(key_context))
        .track_focus(focus_handle)
        .cursor(ui::CursorStyle::IBeam)
        .flex_row()
        .w_full()
        .h_px(28)
        .items_center()
        .pl(8)
        .pr(8)
        .border(1)
        .border_color(focused ? look.border_focused : look.border)
        .rounded(4)
        .bg(look.background)
        .overflow_hidden()
        .font_family(look.font_family)
        .text_size(13)
        .line_height(20)
        .text_color(look.text)
        .on_action<Backspace>(on(&TextInput::backspace))
        .on_action<Delete>(on(&TextInput::delete_))
        .on_action<Left>(on(&TextInput::left))
        .on_action<Right>(on(&TextInput::right))
        .on_action<SelectLeft>(on(&TextInput::select_left))
        .on_action<SelectRight>(on(&TextInput::select_right))
        .on_action<SelectAll>(on(&TextInput::select_all))
        .on_action<Home>(on(&TextInput::home))
        .on_action<End>(on(&TextInput::end))
        .on_action<Paste>(on(&TextInput::paste))
        .on_action<Cut>(on(&TextInput::cut))
        .on_action<Copy>(on(&TextInput::copy))
        .on_mouse_down(ui::MouseButton::Left,
                       cx.listener([](TextInput& self, const ui::MouseDownEvent& e, ui::Window& w, Cx& c) {
                           self.on_mouse_down(e, w, c);
                       }))
        .on_mouse_up(ui::MouseButton::Left, cx.listener([](TextInput& self, const ui::MouseUpEvent&,
                                                           ui::Window&, Cx& c) { self.on_mouse_up(c); }))
        .on_mouse_up_out(ui::MouseButton::Left, cx.listener([](TextInput& self, const ui::MouseUpEvent&,
                                                               ui::Window&, Cx& c) { self.on_mouse_up(c); }))
        .on_mouse_move(cx.listener([](TextInput& self, const ui::MouseMoveEvent& e, ui::Window& w, Cx& c) {
            self.on_mouse_move(e, w, c);
        }))
        .child(TextInputElement(cx.entity()));
}

// Focus is taken first, so the next paint registers the input handler. is_selecting starts a drag
// that on_mouse_move follows, and shift extends the selection instead of collapsing it.
void TextInput::on_mouse_down(const ui::MouseDownEvent& event, ui::Window& window, Cx& cx) {
    window.focus(focus_handle);
    is_selecting = true;
    size_t o = offset_at_point(event.position);
    if (event.modifiers.shift)
        select_to(o, cx);
    else
        move_to(o, cx);
}

void TextInput::on_mouse_move(const ui::MouseMoveEvent& event, ui::Window&, Cx& cx) {
    if (is_selecting)
        select_to(offset_at_point(event.position), cx);
}

void TextInput::on_mouse_up(Cx&) {
    is_selecting = false;
}

// Uses the last painted layout and bounds. Points above the line go to the start and points below
// it to the end; otherwise only x counts, measured from the line's left edge.
size_t TextInput::offset_at_point(ui::Point point) const {
    if (content->empty() || !last_bounds || !last_layout)
        return 0;
    if (less(point.y, last_bounds->top()))
        return 0;
    if (less(last_bounds->bottom(), point.y))
        return content->size();
    return last_layout->closest_index_for_x(point.x - last_bounds->left());
}

ui::Utf16Selection TextInput::ime_selected_range() const {
    return {byte_range_to_utf16(selected_range), selection_reversed};
}

std::optional<ui::Utf16Range> TextInput::ime_marked_range() const {
    if (!marked_range)
        return std::nullopt;
    return byte_range_to_utf16(*marked_range);
}

// adjusted receives the range actually used once both ends are snapped to character edges. For a
// field holding only U+1F600, units {1,2} both map to byte 4, so the text is empty and adjusted is
// {2,2}.
std::string TextInput::ime_text_in_range(ui::Utf16Range range,
                                         std::optional<ui::Utf16Range>& adjusted) const {
    ByteRange b = utf16_range_to_bytes(range);
    if (b.end < b.start)
        std::swap(b.start, b.end);
    adjusted = byte_range_to_utf16(b);
    return content->substr(b.start, b.end - b.start);
}

void TextInput::ime_replace_text(std::optional<ui::Utf16Range> range, std::string_view text, Cx& cx) {
    replace_range(range, text, cx);
}

// Like replace_range, except the inserted text becomes the composition, and empty text ends it.
// new_selection counts UTF-16 units within the inserted text: "ab" inserted at byte 3 with {1,1}
// puts the cursor at byte 4.
void TextInput::ime_replace_and_mark(std::optional<ui::Utf16Range> range, std::string_view text,
                                     std::optional<ui::Utf16Range> new_selection, Cx& cx) {
    ByteRange r = target_range(range);
    std::string next = content->substr(0, r.start);
    next += text;
    next += content->substr(r.end);
    content = share(next);
    if (text.empty())
        marked_range.reset();
    else
        marked_range = ByteRange{r.start, r.start + text.size()};
    if (new_selection) {
        size_t s = r.start + utf16_to_byte_offset(text, new_selection->start);
        size_t e = r.start + utf16_to_byte_offset(text, new_selection->end);
        selected_range = {std::min(s, e), std::max(s, e)};
    } else {
        size_t cursor = r.start + text.size();
        selected_range = {cursor, cursor};
    }
    cx.notify();
}

void TextInput::ime_unmark() {
    marked_range.reset();
}

std::optional<ui::Bounds> TextInput::ime_bounds_of_range(ui::Utf16Range range,
                                                         ui::Bounds element_bounds) const {
    if (!last_layout)
        return std::nullopt;
    ByteRange b = utf16_range_to_bytes(range);
    float x0 = last_layout->x_for_index(b.start);
    float x1 = last_layout->x_for_index(b.end);
    return ui::Bounds{{element_bounds.left() + x0, element_bounds.top()},
                      {x1 - x0, element_bounds.size.height}};
}

std::optional<size_t> TextInput::ime_index_at_point(ui::Point point) const {
    if (!last_bounds)
        return std::nullopt;
    const ui::Bounds& b = *last_bounds;
    if (less(point.x, b.left()) || less(b.right(), point.x) || less(point.y, b.top()) ||
        less(b.bottom(), point.y))
        return std::nullopt;
    if (!last_layout)
        return std::nullopt;
    auto index = last_layout->index_for_x(point.x - b.left());
    if (!index)
        return std::nullopt;
    return byte_range_to_utf16({*index, *index}).start;
}

} // namespace tavlo::text_input
