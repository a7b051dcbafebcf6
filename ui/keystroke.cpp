/*
 * Parses written keystrokes into modifiers, a key name and the character the key types, and writes
 * them back with modifiers in a fixed order.
 */
#include "ui/keystroke.hpp"

#include <fmt/format.h>

namespace tavlo::ui {

static bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

sys::expected<Keystroke, std::string> Keystroke::parse(std::string_view text) {
    if (text.empty())
        return sys::unexpected(std::string("empty keystroke"));
    for (char c : text)
        if (is_blank(c))
            return sys::unexpected(fmt::format("keystroke \"{}\" contains white space", text));

    Keystroke ks;
    std::string_view rest = text;
    while (true) {
        // A '-' right at the start of what is left is the key itself ("ctrl--").
        size_t dash = rest.find('-', 1);
        if (dash == std::string_view::npos)
            break;
        std::string_view part = rest.substr(0, dash);
        // "control" and "secondary" both set control, so text() writes either one back as "ctrl-".
        if (part == "ctrl" || part == "control" || part == "secondary")
            ks.modifiers.control = true;
        else if (part == "alt")
            ks.modifiers.alt = true;
        else if (part == "shift")
            ks.modifiers.shift = true;
        else
            return sys::unexpected(fmt::format("unknown modifier \"{}\" in keystroke \"{}\"", part, text));
        // Each pass consumes one modifier and its dash; a trailing dash, as in "ctrl-", leaves
        // nothing and fails, while "ctrl--" leaves "-" as the key.
        rest.remove_prefix(dash + 1);
        if (rest.empty())
            return sys::unexpected(fmt::format("keystroke \"{}\" has no key", text));
    }
    // Whatever follows the last modifier is the key, unchecked; in "ctrl-x-y" the loop fails on
    // modifier "x" instead.
    ks.key = std::string(rest);

    // Only keys pressed without control or alt type a character: "shift-a" types "A", "shift-1"
    // types "1", "space" types a blank, and "enter" types nothing because its name is longer than
    // one byte.
    if (!ks.modifiers.control && !ks.modifiers.alt) {
        if (ks.key == "space") {
            ks.key_char = std::string(1, ' ');
        } else if (ks.key.size() == 1) {
            char c = ks.key[0];
            if (ks.modifiers.shift && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            ks.key_char = std::string(1, c);
        }
    }
    return ks;
}

std::string Keystroke::text() const {
    return fmt::format("{}{}{}{}", modifiers.control ? "ctrl-" : "", modifiers.alt ? "alt-" : "",
                       modifiers.shift ? "shift-" : "", key);
}

} // namespace tavlo::ui
