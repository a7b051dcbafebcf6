#pragma once

#include "sys/expected.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::ui {

struct Modifiers {
    bool control = false;
    bool alt = false;
    bool shift = false;

    bool any() const { return control || alt || shift; }
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// One key press: its modifiers, the key's name ("a", "enter", "f8") and, for keys that type something,
// the character it types.
//
// Written as modifier names joined to the key with "-": "ctrl-shift-a", "alt-down", "f8". The modifier
// "secondary" is the platform's main shortcut modifier, which is Control here.
struct Keystroke {
    Modifiers modifiers;
    std::string key;
    std::optional<std::string> key_char;

    static sys::expected<Keystroke, std::string> parse(std::string_view text);

    // The keystroke in its written form, modifiers in the order ctrl, alt, shift.
    std::string text() const;

    // Does a key press match this binding's keystroke? The typed character plays no part.
    bool matches(const Keystroke& pressed) const {
        return modifiers == pressed.modifiers && key == pressed.key;
    }

    friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

} // namespace tavlo::ui
