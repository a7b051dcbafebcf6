#pragma once

#include "headless/headless_window.hpp"
#include "headless/syntax/key_sequence.hpp"
#include "sys/expected.hpp"
#include "ui/keystroke.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tavlo::headless {

// The key events that type a text: one per character, without modifiers, the key being the
// character's full lower-case mapping and the typed character the character itself.
std::vector<ui::Keystroke> typed_keystrokes(std::string_view text);

// Sends the input to the window as key events, as real key presses would arrive (typed text as
// typed_keystrokes), and runs what they leave runnable. Fails only on a keystroke the framework cannot
// read.
sys::expected<void, std::string> simulate_input(HeadlessWindow& w, const SimulatedInput& input);

} // namespace tavlo::headless
