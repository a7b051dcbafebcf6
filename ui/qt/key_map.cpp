/*
 * Turns a Qt key event's key code, modifiers and text into a Keystroke: a name for navigation and
 * editing keys, f1 to f12, a lower-case letter, or the character typed. Pressing a modifier key
 * alone gives no keystroke.
 */
#include "ui/qt/key_map.hpp"

#include <array>
#include <string_view>

namespace tavlo::ui::qt {

namespace {

struct NamedKey {
    int key;
    std::string_view name;
};

// Return and Enter both become enter; Backtab becomes tab, with shift forced on below.
constexpr std::array named_keys{
    NamedKey{Qt::Key_Left, "left"},
    NamedKey{Qt::Key_Right, "right"},
    NamedKey{Qt::Key_Up, "up"},
    NamedKey{Qt::Key_Down, "down"},
    NamedKey{Qt::Key_Home, "home"},
    NamedKey{Qt::Key_End, "end"},
    NamedKey{Qt::Key_PageUp, "pageup"},
    NamedKey{Qt::Key_PageDown, "pagedown"},
    NamedKey{Qt::Key_Backspace, "backspace"},
    NamedKey{Qt::Key_Delete, "delete"},
    NamedKey{Qt::Key_Return, "enter"},
    NamedKey{Qt::Key_Enter, "enter"},
    NamedKey{Qt::Key_Escape, "escape"},
    NamedKey{Qt::Key_Tab, "tab"},
    NamedKey{Qt::Key_Backtab, "tab"},
    NamedKey{Qt::Key_Insert, "insert"},
    NamedKey{Qt::Key_Space, "space"},
};

bool is_modifier_key(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// The typed text, unless it is a control character (Control+A types U+0001).
std::optional<std::string> typed(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
    return text.toStdString();
}

} // namespace

// Only Control, Alt and Shift are carried over; Meta is dropped.
Modifiers to_modifiers(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::AltModifier),
            modifiers.testFlag(Qt::ShiftModifier)};
}

std::optional<Keystroke> keystroke_from_qt(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (is_modifier_key(key))
        return std::nullopt;
    Keystroke ks;
    ks.modifiers = to_modifiers(modifiers);
    // Qt reports Shift+Tab as Backtab, so shift is set even when the modifiers lack it.
    if (key == Qt::Key_Backtab)
        ks.modifiers.shift = true;
    std::optional<std::string> chars = typed(text);

    for (const auto& named : named_keys)
        if (named.key == key) {
            ks.key = std::string(named.name);
            // Space types a space unless Control or Alt is held; the other named keys type
            // nothing.
            if (key == Qt::Key_Space && !ks.modifiers.control && !ks.modifiers.alt)
                ks.key_char = " ";
            return ks;
        }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        // Qt's F1 to F12 codes are consecutive, so Key_F5 gives f5.
        ks.key = "f" + std::to_string(key - Qt::Key_F1 + 1);
        return ks;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Letters are named in lower case whatever Shift says; key_char keeps the case that was
        // typed.
        ks.key = std::string(1, static_cast<char>('a' + (key - Qt::Key_A)));
    } else if (key >= 0x20 && key < 0x7f) {
        // Digits and punctuation: the key is the character it types, as far as Qt knows it.
        ks.key = chars && chars->size() == 1 ? *chars : std::string(1, static_cast<char>(key));
    } else if (chars) {
        // Keys outside printable ASCII are named by the printable text they type.
        ks.key = *chars;
    } else {
        // A key with neither a known name nor printable text gives no keystroke.
        return std::nullopt;
    }
    // key_char is set only for text typed without Control or Alt, so Control+C names c but types
    // nothing.
    if (chars && !ks.modifiers.control && !ks.modifiers.alt)
        ks.key_char = chars;
    return ks;
}

} // namespace tavlo::ui::qt
