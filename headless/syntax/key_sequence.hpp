#pragma once

// The key notation of the keys step: characters, '^' ctrl, '%' alt and '+' shift for the next key,
// '~' for Enter, and named keys in braces with an optional repeat count: "^a", "%{F4}", "{ENTER 3}".

#include "sys/expected.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::headless {

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// One simulated input: a key with modifiers in the framework's keystroke notation ("ctrl-shift-a",
// "alt-f4", "enter"), or characters typed as they are, one key event each.
struct SimulatedInput {
    enum class Kind : std::uint8_t { KeyPress, Text };
    Kind kind = Kind::Text;
    std::string text;

    static SimulatedInput key_press(std::string keystroke) { return {Kind::KeyPress, std::move(keystroke)}; }
    static SimulatedInput typed(std::string text) { return {Kind::Text, std::move(text)}; }
    friend bool operator==(const SimulatedInput&, const SimulatedInput&) = default;
};

// A brace group whose repeat count would take its key sequence beyond this many inputs is refused.
// Counts are meant for a few repeats; one far beyond this would only fill memory or keep the run
// busy for hours.
inline constexpr std::uint64_t max_key_inputs = 100'000;

// The inputs of a key sequence in order, or the message of its first error.
sys::expected<std::vector<SimulatedInput>, std::string> parse_key_sequence(std::string_view text);

// The key press of a key with the modifiers, prefixes in the order ctrl, alt, shift.
SimulatedInput keystroke_text(KeyModifiers modifiers, std::string_view key);

// A character with modifiers: a key press with ctrl or alt, else the character typed (upper-cased, by
// the full mapping, with shift alone).
SimulatedInput char_keystroke(char32_t c, KeyModifiers modifiers);

} // namespace tavlo::headless
