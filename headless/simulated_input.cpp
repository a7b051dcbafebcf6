/*
 * Turns a SimulatedInput into key events on a headless window. A key press goes through the
 * framework's keystroke parser and typed text through typed_keystrokes. Either way the dispatcher
 * then runs until parked, so work the events schedule is done before simulate_input returns.
 */
#include "headless/simulated_input.hpp"

#include "headless/syntax/unicode.hpp"
#include "sys/utf8.hpp"
#include "ui/keystroke.hpp"

#include <fmt/format.h>

namespace tavlo::headless {

std::vector<ui::Keystroke> typed_keystrokes(std::string_view text) {
    std::vector<ui::Keystroke> keys;
    for (char32_t c : code_points(text)) {
        ui::Keystroke keystroke;
        // The key is the full lower-case mapping, which may be several characters, so "A" sends
        // key "a" with key_char "A".
        keystroke.key = lower_case(c);
        std::string typed;
        sys::append_utf8(typed, c);
        keystroke.key_char = std::move(typed);
        keys.push_back(std::move(keystroke));
    }
    return keys;
}

sys::expected<void, std::string> simulate_input(HeadlessWindow& w, const SimulatedInput& input) {
    if (input.kind == SimulatedInput::Kind::KeyPress) {
        auto keystroke = ui::Keystroke::parse(input.text);
        if (!keystroke)
            return sys::unexpected(fmt::format("このキーは送れません: {}", input.text));
        w.window.simulate_keystroke(*keystroke);
    } else {
        for (const ui::Keystroke& keystroke : typed_keystrokes(input.text))
            w.window.simulate_keystroke(keystroke);
    }
    w.cx.dispatcher().run_until_parked();
    return {};
}

} // namespace tavlo::headless
