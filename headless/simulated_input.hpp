#pragma once

#include "headless/headless_window.hpp"
#include "headless/syntax/key_sequence.hpp"

#include <expected>
#include <string>

namespace tavlo::headless {

// Sends the input to the window as key events, as real key presses would arrive, and runs what they
// leave runnable. Typed text sends one key per character: the key is the character's full lower-case
// mapping, the typed character the character itself. Fails only on a keystroke the framework cannot read.
std::expected<void, std::string> simulate_input(HeadlessWindow& w, const SimulatedInput& input);

} // namespace tavlo::headless
