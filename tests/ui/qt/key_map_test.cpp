/*
 * Table-driven tests for keystroke_from_qt, which builds a Keystroke from a Qt key code, modifiers
 * and the event's text. Each case checks two things: the written form returned by text(), and
 * key_char. In these cases key_char is set for printable input with no ctrl or alt, and is empty
 * for named keys and shortcuts. Further tests check that converted presses match bindings parsed
 * from strings, and that a lone modifier key gives no keystroke.
 */
#include "ui/qt/key_map.hpp"

#include <array>
#include <gtest/gtest.h>

namespace tavlo::ui::qt {
namespace {

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* expected;      // the keystroke's written form
    const char* expected_char; // nullptr: types nothing
};

// The text field mimics what Qt delivers, including control characters for ctrl combinations and
// named keys. The written form must not depend on that text.
const std::array key_cases{
    KeyCase{Qt::Key_A, Qt::NoModifier, "a", "a", "a"},
    KeyCase{Qt::Key_A, Qt::ShiftModifier, "A", "shift-a", "A"},
    KeyCase{Qt::Key_A, Qt::ControlModifier, "\x01", "ctrl-a", nullptr},
    KeyCase{Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "\x03", "ctrl-shift-c", nullptr},
    KeyCase{Qt::Key_V, Qt::AltModifier, "v", "alt-v", nullptr},
    KeyCase{Qt::Key_F1, Qt::NoModifier, "", "f1", nullptr},
    KeyCase{Qt::Key_F8, Qt::NoModifier, "", "f8", nullptr},
    KeyCase{Qt::Key_F12, Qt::ShiftModifier, "", "shift-f12", nullptr},
    KeyCase{Qt::Key_Down, Qt::AltModifier, "", "alt-down", nullptr},
    KeyCase{Qt::Key_Left, Qt::ShiftModifier, "", "shift-left", nullptr},
    KeyCase{Qt::Key_Home, Qt::NoModifier, "", "home", nullptr},
    KeyCase{Qt::Key_End, Qt::NoModifier, "", "end", nullptr},
    KeyCase{Qt::Key_Backspace, Qt::NoModifier, "\b", "backspace", nullptr},
    KeyCase{Qt::Key_Delete, Qt::NoModifier, "\x7f", "delete", nullptr},
    KeyCase{Qt::Key_Return, Qt::NoModifier, "\r", "enter", nullptr},
    KeyCase{Qt::Key_Enter, Qt::KeypadModifier, "\r", "enter", nullptr},
    KeyCase{Qt::Key_Escape, Qt::NoModifier, "\x1b", "escape", nullptr},
    KeyCase{Qt::Key_Tab, Qt::NoModifier, "\t", "tab", nullptr},
    KeyCase{Qt::Key_Backtab, Qt::ShiftModifier, "", "shift-tab", nullptr},
    KeyCase{Qt::Key_Space, Qt::NoModifier, " ", "space", " "},
    KeyCase{Qt::Key_1, Qt::NoModifier, "1", "1", "1"},
    KeyCase{Qt::Key_Exclam, Qt::ShiftModifier, "!", "shift-!", "!"},
    KeyCase{0x00e9, Qt::NoModifier, "\xc3\xa9", "\xc3\xa9", "\xc3\xa9"}, // é on a French keyboard
};

TEST(KeyMap, QtKeysBecomeTheFrameworksKeystrokes) {
    for (const auto& c : key_cases) {
        SCOPED_TRACE(c.expected);
        auto ks = keystroke_from_qt(c.key, c.modifiers, QString::fromUtf8(c.text));
        ASSERT_TRUE(ks.has_value());
        EXPECT_EQ(ks->text(), c.expected);
        if (c.expected_char)
            EXPECT_EQ(ks->key_char, std::optional<std::string>(c.expected_char));
        else
            EXPECT_EQ(ks->key_char, std::nullopt);
    }
}

TEST(KeyMap, PressesMatchTheBindingsWrittenInTheProgram) {
    const std::array<std::pair<const char*, std::optional<Keystroke>>, 4> cases{{
        {"secondary-c", keystroke_from_qt(Qt::Key_C, Qt::ControlModifier, "\x03")},
        {"alt-up", keystroke_from_qt(Qt::Key_Up, Qt::AltModifier, "")},
        {"f7", keystroke_from_qt(Qt::Key_F7, Qt::NoModifier, "")},
        {"shift-right", keystroke_from_qt(Qt::Key_Right, Qt::ShiftModifier, "")},
    }};
    for (const auto& [binding, pressed] : cases) {
        SCOPED_TRACE(binding);
        ASSERT_TRUE(pressed.has_value());
        // The parsed binding is dereferenced unchecked, so every binding string in the table must
        // parse.
        EXPECT_TRUE(Keystroke::parse(binding)->matches(*pressed));
    }
}

TEST(KeyMap, ModifierKeysAloneAreNoKeystroke) {
    // The modifier flag is set on purpose: pressing a modifier key must give no keystroke even
    // while a modifier is reported held.
    for (int key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta})
        EXPECT_FALSE(keystroke_from_qt(key, Qt::ControlModifier, "").has_value());
}

} // namespace
} // namespace tavlo::ui::qt
