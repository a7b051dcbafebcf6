/*
 * Drives a TextInput field inside a test window through key bindings, the input-method handler and
 * simulated pointer events. It checks the content, the byte selection and its direction, the
 * composition and the drawn quads. The FieldTest fixture builds the app, the field entity and a
 * window whose Root view places the field. Selections are set by writing the entity and running
 * the context until parked, so a frame is drawn before the next step. ByteRange counts UTF-8 bytes
 * and Utf16Range counts UTF-16 code units.
 */
#include "text_input/text_input.hpp"
#include "text_input/text_input_element.hpp"
#include "theme/dark_theme.hpp"
#include "ui/qt_text/qt_text_system.hpp"
#include "ui/test/test_platform.hpp"
#include "ui/ui.hpp"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace tavlo::ui;
using namespace tavlo::text_input;
using tavlo::ui::test::TestAppContext;
using tavlo::ui::test::TestWindow;

namespace {

// Window content: padding 10 puts the field, inside a 320 px wide box, at (10, 10). A 50 × 50 box
// with its own focus handle sits beside it as a second focus target.
struct Root {
    Entity<TextInput> input;
    FocusHandle elsewhere;
    AnyElement render(Window&, Context<Root>&) {
        return div()
            .size_full()
            .p(10)
            .child(div().w_px(320).child(input))
            .child(div().track_focus(elsewhere).w_px(50).h_px(50));
    }
};

// The field sits at (10, 10), 320 × 28; its text line starts at x 19, y 14 and is 20 high. Letters
// advance 7.8 px (13 px text, fixed metrics).
constexpr float text_left = 19, text_top = 14, advance = 7.8f;

// Each test owns one context. input and w stay empty until open fills them, in that order, because
// the window's Root copies the entity.
struct FieldTest : ::testing::Test {
    TestAppContext cx;
    std::optional<Entity<TextInput>> input;
    std::optional<TestWindow> w;

    // Keys are bound before anything is drawn. Passing focused as false leaves the field
    // unfocused, so a test can check what reaches it without focus.
    void open(std::string_view text, bool focused = true) {
        bind_text_input_keys(cx.app());
        input =
            cx.app().new_entity<TextInput>([&](TextInput::Cx& c) { return TextInput(text, "Patterns", c); });
        w.emplace(cx.open_window([this](Window&, App& app) {
            return AnyView(app.new_entity<Root>([&](auto&) { return Root{*input, app.focus_handle()}; }));
        }));
        if (focused)
            focus();
    }
    // Running until parked lets the window draw a frame with the new focus before the next
    // keystroke or query.
    void focus() {
        w->window().focus(field().focus_handle);
        cx.run_until_parked();
    }
    const TextInput& field() { return input->read(cx.app()); }
    std::string content() { return *field().content; }
    // Writes the selection straight into the entity, bypassing keys. notify and the run until
    // parked redraw, so the drawn quads and the input handler match the new selection.
    void select(size_t start, size_t end, bool reversed = false) {
        input->update(cx.app(), [&](TextInput& t, TextInput::Cx& c) {
            t.selected_range = {start, end};
            t.selection_reversed = reversed;
            c.notify();
        });
        cx.run_until_parked();
    }
    // The string is a space-separated list of keystrokes, pressed in order.
    void keys(const char* k) { ASSERT_TRUE(w->simulate_keystrokes(k)); }
    // Returns the handler the window holds for the focused field; the calls made on it take
    // offsets in UTF-16 code units.
    InputHandler& ime() {
        InputHandler* h = w->window().input_handler();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    // Turns a glyph count into a window point: glyphs × 7.8 px from the text's left edge, and by
    // default 10 px down, the middle of the 20 px line. For example, at_glyph(2.2f) is x 19 +
    // 17.16 = 36.16, y 24.
    Point at_glyph(float glyphs, float dy = 10) { return {text_left + glyphs * advance, text_top + dy}; }
};

} // namespace

TEST_F(FieldTest, EditingKeys) {
    // Each row gives the starting text, byte selection and direction, then the keys, then the
    // expected text, selection and direction. In the rows with e, a combining acute and x, the
    // first two code points form one cluster of bytes 0..3, so backspace, delete and left each
    // move over all three bytes at once.
    struct Case {
        const char* text;
        ByteRange sel;
        bool reversed;
        const char* keys;
        const char* expected;
        ByteRange expected_sel;
        bool expected_reversed;
    } cases[] = {
        {"abc", {0, 0}, false, "backspace", "abc", {0, 0}, false},
        {"abc", {3, 3}, false, "delete", "abc", {3, 3}, false},
        {"abc", {0, 0}, false, "left shift-left", "abc", {0, 0}, false},
        {"abc", {3, 3}, false, "right shift-right", "abc", {3, 3}, false},
        {"abc", {0, 3}, false, "shift-right", "abc", {0, 3}, false},
        {"abc", {0, 3}, true, "shift-left", "abc", {0, 3}, true},
        // The moving end went left past the start: reversed, and the edit keeps that.
        {"e\xcc\x81x", {3, 3}, false, "backspace", "x", {0, 0}, true},
        {"e\xcc\x81x", {3, 3}, false, "left", "e\xcc\x81x", {0, 0}, false},
        {"e\xcc\x81x", {0, 0}, false, "delete", "x", {0, 0}, false},
        {"hello world", {2, 5}, false, "backspace", "he world", {2, 2}, false},
        {"hello world", {2, 5}, false, "left", "hello world", {2, 2}, false},
        {"hello world", {2, 5}, false, "right", "hello world", {5, 5}, false},
        {"abcdefgh", {5, 5}, false, "shift-left", "abcdefgh", {4, 5}, true},
        {"abcdefgh", {5, 5}, false, "shift-left shift-right", "abcdefgh", {5, 5}, true},
        {"abcdefgh", {5, 5}, false, "shift-left shift-right home", "abcdefgh", {0, 0}, true},
        {"abcdefgh", {5, 5}, false, "shift-right shift-right", "abcdefgh", {5, 7}, false},
        {"", {0, 0}, false, "ctrl-a", "", {0, 0}, false},
        {"abc", {1, 1}, true, "ctrl-a", "abc", {0, 3}, false},
        {"abc", {1, 1}, false, "enter", "abc", {1, 1}, false},
        {"abc", {1, 1}, false, "end", "abc", {3, 3}, false},
        {"abc", {0, 3}, false, "x y", "xy", {2, 2}, false},
    };
    // Each row gets a fresh context swapped in. The old field and window handles are dropped while
    // the old context, now held by fresh, still exists; that context goes at the end of the
    // iteration.
    for (const auto& c : cases) {
        TestAppContext fresh;
        std::swap(cx, fresh);
        input.reset();
        w.reset();
        open(c.text);
        select(c.sel.start, c.sel.end, c.reversed);
        keys(c.keys);
        EXPECT_EQ(content(), c.expected) << c.text << " / " << c.keys;
        EXPECT_EQ(field().selected_range, c.expected_sel) << c.text << " / " << c.keys;
        EXPECT_EQ(field().selection_reversed, c.expected_reversed) << c.text << " / " << c.keys;
    }
}

TEST_F(FieldTest, KeysReachTheFieldOnlyWhileItIsFocused) {
    open("abc", false);
    select(3, 3);
    // Unfocused, these keystrokes change nothing; once focused, backspace at 3 removes c and x is
    // typed in its place.
    keys("backspace x");
    EXPECT_EQ(content(), "abc");
    focus();
    keys("backspace x");
    EXPECT_EQ(content(), "abx");
    // Typed right after the focus moved away, before the next frame: the field's handler is gone.
    w->window().blur();
    // No run until parked comes between the blur and this input, so no frame has been drawn since
    // the focus moved.
    w->simulate_input("y");
    EXPECT_EQ(content(), "abx");
}

TEST_F(FieldTest, PasteJoinsTextEntriesAndTurnsLineBreaksIntoBlanks) {
    open("<>");
    select(1, 1);
    // The \r and the \n each become one blank, so the four bytes land as "a  b" and the cursor
    // moves from 1 to 5.
    cx.write_to_clipboard(ClipboardItem::from_text("a\r\nb"));
    keys("ctrl-v");
    EXPECT_EQ(content(), "<a  b>");
    EXPECT_EQ(field().selected_range, (ByteRange{5, 5}));

    // A clipboard holding only an image has no text entry, so paste leaves the field as it was.
    cx.write_to_clipboard(ClipboardItem{{ClipboardImage{"png", {1, 2, 3}}}});
    keys("ctrl-v");
    EXPECT_EQ(content(), "<a  b>");

    select(1, 5);
    // Pasting empty text still replaces the selection 1..5, which deletes "a  b".
    cx.write_to_clipboard(ClipboardItem::from_text(""));
    keys("ctrl-v");
    EXPECT_EQ(content(), "<>");
}

TEST_F(FieldTest, CopyAndCutWithoutASelectionLeaveTheClipboardAlone) {
    open("hello");
    cx.write_to_clipboard(ClipboardItem::from_text("kept"));
    select(2, 2);
    keys("ctrl-c ctrl-x");
    EXPECT_EQ(cx.read_from_clipboard()->text(), "kept");
    EXPECT_EQ(content(), "hello");
    // Only a non-empty selection copies, and cut then also removes the copied bytes, here 0..2.
    select(1, 4);
    keys("ctrl-c");
    EXPECT_EQ(cx.read_from_clipboard()->text(), "ell");
    select(0, 2);
    keys("ctrl-x");
    EXPECT_EQ(cx.read_from_clipboard()->text(), "he");
    EXPECT_EQ(content(), "llo");
}

TEST_F(FieldTest, Utf16ConversionsCountSurrogatePairsAsTwoAndCutAtTheEnd) {
    open("a\xf0\x9f\x98\x80"
         "b"); // a 😀 b: bytes 0, 1..5, 5
    const TextInput& t = field();
    // The emoji is bytes 1..5 and UTF-16 units 1..3, so b is bytes 5..6 and unit 3..4, and byte 6,
    // the end, is unit 4.
    EXPECT_EQ(t.byte_range_to_utf16({1, 5}), (Utf16Range{1, 3}));
    EXPECT_EQ(t.byte_range_to_utf16({6, 6}), (Utf16Range{4, 4}));
    EXPECT_EQ(t.utf16_range_to_bytes({2, 2}), (ByteRange{5, 5})); // inside the pair: after it
    // An end past the text, 99, is cut to the last unit, 4, which maps to byte 6.
    EXPECT_EQ(t.utf16_range_to_bytes({3, 99}), (ByteRange{5, 6}));
}

TEST_F(FieldTest, Utf16ConversionsCountEachIllFormedSubpartAsOneReplacementCharacter) {
    open("\xc3\x41\xe3\x81\x42"); // U+FFFD A U+FFFD B: bytes 0, 1, 2..4, 4
    const TextInput& t = field();
    // Bytes 1..4 are A and the two-byte subpart E3 81, which is UTF-16 1..3. Because the subpart
    // counts as one unit, unit 3, the B, maps back to bytes 4..5.
    EXPECT_EQ(t.byte_range_to_utf16({1, 4}), (Utf16Range{1, 3}));
    EXPECT_EQ(t.utf16_range_to_bytes({1, 2}), (ByteRange{1, 2}));
    EXPECT_EQ(t.utf16_range_to_bytes({3, 4}), (ByteRange{4, 5}));
}

TEST_F(FieldTest, CompositionFromMarkToCommit) {
    open("ab");
    select(2, 2);
    // With no mark yet, the marked text goes in at the cursor, 2. The last argument is a selection
    // inside the new marked text in UTF-16 units, so {1, 1} falls after its single unit: byte 2 +
    // 3 = 5.
    ime().replace_and_mark_text_in_range(std::nullopt, "\xe3\x81\x8b", Utf16Range{1, 1}, w->window(),
                                         cx.app());
    EXPECT_EQ(content(), "ab\xe3\x81\x8b");
    EXPECT_EQ(field().marked_range, (ByteRange{2, 5}));
    EXPECT_EQ(field().selected_range, (ByteRange{5, 5}));
    // The replacement takes over the old marked range 2..5. Selection {2, 2} falls after both
    // three-byte characters, at byte 8, and the mark 2..8 is units 2..4.
    ime().replace_and_mark_text_in_range(std::nullopt, "\xe3\x81\x8b\xe3\x81\xaa", Utf16Range{2, 2},
                                         w->window(), cx.app());
    EXPECT_EQ(field().marked_range, (ByteRange{2, 8}));
    EXPECT_EQ(field().selected_range, (ByteRange{8, 8}));
    EXPECT_EQ(ime().marked_text_range(w->window(), cx.app()), (Utf16Range{2, 4}));
    // Replacing with no range takes the marked text, commits the six bytes as plain text and
    // clears the mark.
    ime().replace_text_in_range(std::nullopt, "\xe4\xbb\xae\xe5\x90\x8d", w->window(), cx.app());
    EXPECT_EQ(content(), "ab\xe4\xbb\xae\xe5\x90\x8d");
    EXPECT_FALSE(field().marked_range);
    EXPECT_EQ(field().selected_range, (ByteRange{8, 8}));
}

TEST_F(FieldTest, CompositionSelectionAndEmptyMarkAndEditsThatReplaceIt) {
    open("ab");
    select(2, 2);
    // Selection {0, 1} inside the marked text runs from its start to after its first character,
    // bytes 2..5.
    ime().replace_and_mark_text_in_range(std::nullopt, "\xe3\x81\x8b\xe3\x81\xaa", Utf16Range{0, 1},
                                         w->window(), cx.app());
    EXPECT_EQ(field().selected_range, (ByteRange{2, 5}));
    // An empty mark replaces the marked text with nothing and leaves no mark, with the cursor back
    // at 2.
    ime().replace_and_mark_text_in_range(std::nullopt, "", std::nullopt, w->window(), cx.app());
    EXPECT_EQ(content(), "ab");
    EXPECT_FALSE(field().marked_range);
    EXPECT_EQ(field().selected_range, (ByteRange{2, 2}));

    // Backspace during a composition takes the composition, not the selection.
    select(0, 1);
    // Inserted as marked text at unit 2 of "ab", giving "abzz" with the mark at bytes 2..4.
    ime().replace_and_mark_text_in_range(Utf16Range{2, 2}, "zz", Utf16Range{2, 2}, w->window(), cx.app());
    select(0, 1);
    keys("backspace");
    EXPECT_EQ(content(), "ab");
    EXPECT_EQ(field().selected_range, (ByteRange{2, 2}));
    // With the mark gone, q goes in at the cursor, 2, as new marked text, and unmark_text keeps it
    // as plain text.
    ime().replace_and_mark_text_in_range(std::nullopt, "q", std::nullopt, w->window(), cx.app());
    ime().unmark_text(w->window(), cx.app());
    EXPECT_EQ(content(), "abq");
    EXPECT_FALSE(field().marked_range);
}

TEST_F(FieldTest, InputMethodQueries) {
    open("ab\xf0\x9f\x98\x80");
    select(6, 6);
    // Shift-left from byte 6 takes the whole emoji, bytes 2..6, with the moving end at the start.
    // In UTF-16 that is 2..4, reversed.
    keys("shift-left");
    auto sel = ime().selected_text_range(false, w->window(), cx.app());
    ASSERT_TRUE(sel);
    EXPECT_EQ(*sel, (Utf16Selection{{2, 4}, true}));
    EXPECT_FALSE(ime().marked_text_range(w->window(), cx.app()));
    std::optional<Utf16Range> adjusted;
    // Range 1..3 ends inside the surrogate pair, so the handler widens it to 1..4 and reports the
    // widened range through adjusted.
    auto text = ime().text_for_range({1, 3}, adjusted, w->window(), cx.app());
    EXPECT_EQ(text, "b\xf0\x9f\x98\x80");
    EXPECT_EQ(adjusted, (Utf16Range{1, 4}));
    EXPECT_TRUE(ime().accepts_text_input(w->window(), cx.app()));
    // Glyph 1 ("b") starts 7.8 px in; the line is 2 × 7.8 + 13 wide.
    EXPECT_EQ(ime().character_index_for_point(at_glyph(1.2f), w->window(), cx.app()), 1u);
    // 2.5 glyphs, 19.5 px, lies inside the 13 px emoji that starts at 15.6 px, so the index is 2.
    // 4 glyphs, 31.2 px, is past the 28.6 px line and gives none, as does a point left of the
    // text.
    EXPECT_EQ(ime().character_index_for_point(at_glyph(2.5f), w->window(), cx.app()), 2u);
    EXPECT_FALSE(ime().character_index_for_point(at_glyph(4), w->window(), cx.app()));
    EXPECT_FALSE(ime().character_index_for_point({text_left - 1, text_top + 5}, w->window(), cx.app()));
    // Unit range 1..2 is the b: one advance in from the text's left, one advance wide and as high
    // as the line.
    auto rect = ime().bounds_for_range({1, 2}, w->window(), cx.app());
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->left(), text_left + advance);
    EXPECT_FLOAT_EQ(rect->size.width, advance);
    EXPECT_FLOAT_EQ(rect->size.height, 20);
}

TEST_F(FieldTest, WithThePlaceholderShownPositionsAreAtTheLeftEdge) {
    open("");
    // With no content the placeholder is drawn, but positions count only the empty content: a
    // zero-width range at the left edge, and a point over the placeholder gives index 0 at most.
    auto rect = ime().bounds_for_range({0, 0}, w->window(), cx.app());
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->left(), text_left);
    EXPECT_FLOAT_EQ(rect->size.width, 0);
    auto inside = ime().character_index_for_point(at_glyph(1), w->window(), cx.app());
    EXPECT_TRUE(!inside || *inside == 0);
    EXPECT_FALSE(ime().character_index_for_point(at_glyph(20), w->window(), cx.app()));
}

TEST_F(FieldTest, PointerPressesPlaceTheCursorAndDragsSelect) {
    open("abcdef", false);
    // The first press on the unfocused field focuses it and places the cursor: 2.2 glyphs gives
    // byte 2, and 3.4 gives 3.
    w->simulate_click(at_glyph(2.2f));
    EXPECT_TRUE(field().focus_handle.is_focused(w->window()));
    EXPECT_EQ(field().selected_range, (ByteRange{2, 2}));
    w->simulate_click(at_glyph(3.4f));
    EXPECT_EQ(field().selected_range, (ByteRange{3, 3}));
    // A press with the third modifier flag set keeps 3 as the anchor and extends the selection to
    // 5, the boundary that 4.9 glyphs falls nearest.
    w->simulate_click(at_glyph(4.9f), MouseButton::Left, 1, Modifiers{false, false, true});
    EXPECT_EQ(field().selected_range, (ByteRange{3, 5}));
    // Below the text line but inside the box: the end; above it: the start.
    w->simulate_click({text_left + 5, text_top + 22});
    EXPECT_EQ(field().selected_range, (ByteRange{6, 6}));
    w->simulate_click({text_left + 30, text_top - 2});
    EXPECT_EQ(field().selected_range, (ByteRange{0, 0}));

    // A press at glyph 1 followed by moves with the left button held selects from 1 to the
    // boundary under the pointer.
    w->simulate_mouse_down(at_glyph(1));
    w->simulate_mouse_move(at_glyph(4), MouseButton::Left);
    EXPECT_EQ(field().selected_range, (ByteRange{1, 4}));
    w->simulate_mouse_move({text_left + 20, 200}, MouseButton::Left); // outside the field: no change
    EXPECT_EQ(field().selected_range, (ByteRange{1, 4}));
    w->simulate_mouse_move(at_glyph(2), MouseButton::Left);
    EXPECT_EQ(field().selected_range, (ByteRange{1, 2}));
    // Releasing outside the field still ends the drag, so later moves without a button leave the
    // selection at 1..2.
    w->simulate_mouse_up({text_left + 20, 200});
    EXPECT_FALSE(field().is_selecting);
    w->simulate_mouse_move(at_glyph(5));
    EXPECT_EQ(field().selected_range, (ByteRange{1, 2}));
}

TEST_F(FieldTest, APressBeforeAnyFrameWasPaintedPlacesTheCursorAtZero) {
    bind_text_input_keys(cx.app());
    auto lone = cx.app().new_entity<TextInput>([](TextInput::Cx& c) { return TextInput("abc", "", c); });
    // No layout exists yet, so a pointer offset falls back to 0 and the input-method queries give
    // none.
    EXPECT_EQ(lone.read(cx.app()).offset_at_point({100, 100}), 0u);
    EXPECT_FALSE(lone.read(cx.app()).ime_index_at_point({100, 100}));
    EXPECT_FALSE(lone.read(cx.app()).ime_bounds_of_range({0, 1}, {}));
}

namespace {

// Collects the filled rectangles of the last drawn scene, skipping text and every other kind of
// primitive.
std::vector<Quad> quads(const Window& w) {
    std::vector<Quad> out;
    for (const auto& p : w.scene().primitives)
        if (auto* q = std::get_if<Quad>(&p))
            out.push_back(*q);
    return out;
}

// Positions built from 7.8 px advances are floats, so they are compared within 0.001 px rather
// than exactly.
bool near(Bounds a, Bounds b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    return close(a.left(), b.left()) && close(a.top(), b.top()) && close(a.size.width, b.size.width) &&
           close(a.size.height, b.size.height);
}

// True when some quad in the scene has these bounds and this background colour.
bool has_quad(const Window& w, Bounds b, Rgba colour) {
    for (const auto& q : quads(w))
        if (near(q.bounds, b) && q.background == colour)
            return true;
    return false;
}

} // namespace

TEST_F(FieldTest, DrawingOfCursorSelectionBorderAndPlaceholder) {
    open("abc");
    select(1, 1);
    TextInputLook look = text_input_look(cx.app());
    // The cursor at byte 1 is a 1.5 px bar one advance in from the text's left, as high as the
    // line, in the cursor colour.
    EXPECT_TRUE(has_quad(w->window(), {{text_left + advance, text_top}, {1.5f, 20}}, look.cursor));
    bool focused_border = false;
    // While focused, the quad covering the whole field, at (10, 10) and 320 × 28, carries the
    // focused border colour.
    for (const auto& q : quads(w->window()))
        focused_border |= q.bounds == Bounds{{10, 10}, {320, 28}} && q.border_color == look.border_focused;
    EXPECT_TRUE(focused_border);

    select(1, 3);
    // The selection 1..3 is two advances wide and filled with the selection colour.
    EXPECT_TRUE(has_quad(w->window(), {{text_left + advance, text_top}, {2 * advance, 20}}, look.selection));
    // Unfocused: the selection stays, no cursor.
    w->window().blur();
    select(1, 1);

    EXPECT_FALSE(has_quad(w->window(), {{text_left + advance, text_top}, {1.5f, 20}}, look.cursor));
    select(0, 2);
    EXPECT_TRUE(has_quad(w->window(), {{text_left, text_top}, {2 * advance, 20}}, look.selection));

    keys("ctrl-a"); // unfocused: nothing
    // The content is replaced directly rather than through keys, since the unfocused field ignores
    // them. notify and the run until parked then redraw the field with its placeholder.
    input->update(cx.app(), [](TextInput& t, TextInput::Cx& c) {
        t.content = std::make_shared<const std::string>("");
        t.selected_range = {0, 0};
        c.notify();
    });
    cx.run_until_parked();
    bool placeholder = false;
    // The placeholder shows up as a text primitive whose first colour run is the placeholder
    // colour.
    for (const auto& p : w->window().scene().primitives)
        if (auto* t = std::get_if<TextPrimitive>(&p))
            placeholder |= t->layout->text == "Patterns" && t->colors.at(0).color == look.placeholder;
    EXPECT_TRUE(placeholder);
}

TEST_F(FieldTest, TheCompositionIsUnderlined) {
    open("ab");
    select(2, 2);
    ime().replace_and_mark_text_in_range(std::nullopt, "cd", std::nullopt, w->window(), cx.app());
    cx.run_until_parked();
    TextInputLook look = text_input_look(cx.app());
    bool underline = false;
    // The marked "cd" at bytes 2..4 is underlined by a 1 px high quad in the text colour, starting
    // two advances in and two advances wide.
    for (const auto& q : quads(w->window()))
        underline |= std::abs(q.bounds.origin.x - (text_left + 2 * advance)) < 1e-3f &&
                     std::abs(q.bounds.size.width - 2 * advance) < 1e-3f && q.bounds.size.height == 1 &&
                     q.background == look.text;
    EXPECT_TRUE(underline);
}

TEST(TextInputLook, ColoursFollowTheThemeFlagAndTheFontTheLanguage) {
    struct Case {
        bool dark;
        tavlo::catalog::Lang lang;
        std::uint32_t background, text, border, border_focused, placeholder;
        const char* font;
    };
    using tavlo::catalog::Lang;
    const Case cases[] = {
        {false, Lang::en, 0xffffff, 0x1b1a20, 0xceccd5, 0x2d1b4e, 0x646269, "Yu Gothic UI"},
        {true, Lang::ja, 0x0e0c12, 0xf1eff7, 0x646269, 0xc3b1f7, 0xa5a3ab, "Yu Gothic UI"},
        {false, Lang::zh_cn, 0xffffff, 0x1b1a20, 0xceccd5, 0x2d1b4e, 0x646269, "Microsoft YaHei UI"},
        {true, Lang::ko, 0x0e0c12, 0xf1eff7, 0x646269, 0xc3b1f7, 0xa5a3ab, "Malgun Gothic"},
    };
    // current_lang is process-wide state. It is saved here and put back after the loop so later
    // tests see it unchanged.
    const Lang saved = tavlo::catalog::current_lang;
    for (const Case& c : cases) {
        TestAppContext cx;
        if (c.dark)
            tavlo::theme::set_dark_theme(cx.app(), true);
        tavlo::catalog::current_lang = c.lang;
        // Across the rows, the cursor takes the text colour and the selection is the focused
        // border colour at 30 % alpha. The font is chosen from the language alone, so en and ja
        // share one.
        TextInputLook look = text_input_look(cx.app());
        EXPECT_EQ(look.background, rgb(c.background)) << c.dark;
        EXPECT_EQ(look.text, rgb(c.text)) << c.dark;
        EXPECT_EQ(look.cursor, rgb(c.text)) << c.dark;
        EXPECT_EQ(look.border, rgb(c.border)) << c.dark;
        EXPECT_EQ(look.border_focused, rgb(c.border_focused)) << c.dark;
        EXPECT_EQ(look.selection, rgb(c.border_focused).with_alpha(0.3f)) << c.dark;
        EXPECT_EQ(look.placeholder, rgb(c.placeholder)) << c.dark;
        EXPECT_EQ(look.font_family, c.font) << static_cast<int>(c.lang);
    }
    tavlo::catalog::current_lang = saved;
}

TEST(TextInputActions, AllThirteenAreRegisteredUnderTheirNames) {
    for (const char* name : {"Backspace", "Delete", "Left", "Right", "SelectLeft", "SelectRight", "SelectAll",
                             "Home", "End", "Paste", "Copy", "Cut", "Submit"}) {
        // Each action is built from its full name under text_input:: with an empty JSON object as
        // its argument.
        auto a = ActionRegistry::global().build(std::string("text_input::") + name, "{}");
        ASSERT_TRUE(a) << name;
        EXPECT_EQ((*a)->name(), std::string("text_input::") + name);
    }
    TestAppContext cx;
    bind_text_input_keys(cx.app());
    const auto& b = cx.app().keymap().bindings();
    // On a fresh context, binding the keys adds exactly thirteen bindings. All of them are limited
    // to the TextInput context, in the order listed below.
    ASSERT_EQ(b.size(), 13u);
    std::vector<std::string> keys;
    for (const auto& k : b) {
        keys.push_back(k.keystroke.text());
        EXPECT_EQ(k.context, "TextInput");
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"backspace", "delete", "left", "right", "shift-left", "shift-right",
                                        "ctrl-a", "ctrl-v", "ctrl-c", "ctrl-x", "home", "end", "enter"}));
}

TEST(FieldWithQtText, TypingAndPointingWorkWithRealFontsWithoutADisplay) {
    // Set before the Qt text system is created, so Qt needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestAppContext cx(std::make_shared<QtTextSystem>());
    bind_text_input_keys(cx.app());
    auto input = cx.app().new_entity<TextInput>([](TextInput::Cx& c) { return TextInput("", "", c); });
    auto w = cx.open_window([&](Window&, App& app) {
        return AnyView(app.new_entity<Root>([&](auto&) { return Root{input, app.focus_handle()}; }));
    });
    w.window().focus(input.read(cx.app()).focus_handle);
    cx.run_until_parked();
    // Seven ASCII bytes are followed by two three-byte ideographs at bytes 7..10 and 10..13, nine
    // glyphs in all.
    w.simulate_input("*.log, \xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_EQ(*input.read(cx.app()).content, "*.log, \xe6\x97\xa5\xe6\x9c\xac");
    const auto& line = *input.read(cx.app()).last_layout;
    EXPECT_EQ(line.layout().glyphs().size(), 9u);
    // A press four fifths of the way across the first ideograph puts the cursor after it.
    float x0 = line.x_for_index(7), x1 = line.x_for_index(10);
    // x_for_index(7) and x_for_index(10) are the first ideograph's left and right edges within the
    // line.
    w.simulate_click({text_left + x0 + (x1 - x0) * 0.8f, text_top + 10});
    EXPECT_EQ(input.read(cx.app()).selected_range, (ByteRange{10, 10}));
    // The ideograph is wider than the first ASCII glyph, which shows real font metrics are in use
    // rather than fixed advances.
    EXPECT_GT(x1 - x0, line.x_for_index(1) - line.x_for_index(0));
}
