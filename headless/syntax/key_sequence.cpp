/*
 * Reads the keys-step notation into SimulatedInput values. parse_key_sequence walks the text by
 * code point and gathers '^', '%' and '+' into KeyModifiers. A plain character then goes to
 * char_keystroke, '~' to keystroke_text and a brace group to named_input, which tries named_keys,
 * then the F1 to F24 form, then a single character. A repeat count copies one input, and
 * max_key_inputs caps the whole sequence.
 */
#include "headless/syntax/key_sequence.hpp"

#include "headless/syntax/number.hpp"
#include "headless/syntax/unicode.hpp"
#include "sys/utf8.hpp"

#include <array>
#include <fmt/format.h>
#include <optional>
#include <utility>

namespace tavlo::headless {

namespace {

struct NamedKey {
    std::string_view name; // upper case
    std::string_view key;  // empty: the blank character
};

// Names are compared after ASCII upper-casing, so "{enter}" and "{Enter}" both match. SPACE has an
// empty key, so named_input sends it as the character ' ' through char_keystroke, which types it
// unless ctrl or alt is held.
constexpr std::array<NamedKey, 20> named_keys{{
    {"ENTER", "enter"},   {"ESC", "escape"},     {"ESCAPE", "escape"},       {"TAB", "tab"},
    {"BS", "backspace"},  {"BKSP", "backspace"}, {"BACKSPACE", "backspace"}, {"DEL", "delete"},
    {"DELETE", "delete"}, {"INS", "insert"},     {"INSERT", "insert"},       {"HOME", "home"},
    {"END", "end"},       {"PGUP", "pageup"},    {"PGDN", "pagedown"},       {"UP", "up"},
    {"DOWN", "down"},     {"LEFT", "left"},      {"RIGHT", "right"},         {"SPACE", ""},
}};

std::string utf8(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars)
        sys::append_utf8(out, c);
    return out;
}

std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The input a brace group names, if any.
std::optional<SimulatedInput> named_input(std::u32string_view name, KeyModifiers modifiers) {
    const std::string written = utf8(name);
    const std::string upper = ascii_upper(written);
    for (const NamedKey& k : named_keys)
        if (upper == k.name)
            return k.key.empty() ? char_keystroke(U' ', modifiers) : keystroke_text(modifiers, k.key);
    // "f12" upper-cases to "F12" and is sent as "f12". "F0" and "F25" fall through. The bound of
    // 255 keeps a long digit run from being read in full. "F" alone fails the size test and is
    // handled below as a single character.
    if (upper.size() > 1 && upper[0] == 'F')
        if (auto n = parse_unsigned(std::string_view(upper).substr(1), 255); n && *n >= 1 && *n <= 24)
            return keystroke_text(modifiers, ascii_lower(upper));
    // The single character keeps its written case, so "{a}" types "a" and "{A}" types "A".
    if (name.size() == 1)
        return char_keystroke(name[0], modifiers);
    return std::nullopt;
}

} // namespace

SimulatedInput keystroke_text(KeyModifiers modifiers, std::string_view key) {
    return SimulatedInput::key_press(fmt::format("{}{}{}{}", modifiers.ctrl ? "ctrl-" : "",
                                                 modifiers.alt ? "alt-" : "", modifiers.shift ? "shift-" : "",
                                                 key));
}

SimulatedInput char_keystroke(char32_t c, KeyModifiers modifiers) {
    // With ctrl or alt the character becomes a key name: ASCII capitals are lowered, so "^A" gives
    // "ctrl-a", and a blank gives "space". Without them, shift alone types the full upper-case
    // mapping, so "+ß" types "SS".
    if (modifiers.ctrl || modifiers.alt) {
        if (c == U' ')
            return keystroke_text(modifiers, "space");
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
        return keystroke_text(modifiers, utf8(std::u32string_view(&c, 1)));
    }
    if (modifiers.shift)
        return SimulatedInput::typed(upper_case(c));
    return SimulatedInput::typed(utf8(std::u32string_view(&c, 1)));
}

sys::expected<std::vector<SimulatedInput>, std::string> parse_key_sequence(std::string_view text) {
    const std::u32string chars = code_points(text);
    const size_t n = chars.size();
    std::vector<SimulatedInput> inputs;
    size_t i = 0;
    while (i < n) {
        KeyModifiers modifiers;
        for (; i < n; ++i) {
            if (chars[i] == U'^')
                modifiers.ctrl = true;
            else if (chars[i] == U'%')
                modifiers.alt = true;
            else if (chars[i] == U'+')
                modifiers.shift = true;
            else
                break;
        }
        if (i == n)
            break; // modifiers that no key follows are dropped
        if (chars[i] == U'~') {
            inputs.push_back(keystroke_text(modifiers, "enter"));
            ++i;
            continue;
        }
        if (chars[i] != U'{') {
            inputs.push_back(char_keystroke(chars[i], modifiers));
            ++i;
            continue;
        }

        // A brace group: the character after '{' is never the closing brace.
        size_t close = std::u32string::npos;
        // The search starts at i + 2, so "{}}" names the '}' character (inner is "}"), while "{}"
        // with nothing after it has no closing brace and fails.
        if (i + 2 < n)
            close = chars.find(U'}', i + 2);
        if (close == std::u32string::npos)
            return sys::unexpected(fmt::format("}} がありません: {}", text));
        std::u32string_view inner = std::u32string_view(chars).substr(i + 1, close - i - 1);
        i = close + 1;

        std::u32string_view name = inner;
        std::uint64_t count = 1;
        // Only the text after the last blank is tried as a count, and only if it parses. "{ENTER
        // 3}" gives name "ENTER" and count 3, while "{a b}" keeps "a b" as the name and fails as
        // an unknown key.
        if (size_t blank = inner.rfind(U' '); blank != std::u32string_view::npos)
            if (auto c = parse_unsigned(utf8(inner.substr(blank + 1)))) {
                name = inner.substr(0, blank);
                count = *c;
            }
        auto input = named_input(name, modifiers);
        if (!input)
            return sys::unexpected(fmt::format("知らないキーです: {{{}}}", utf8(inner)));
        // Testing count alone first keeps inputs.size() + count from wrapping when the count is
        // near UINT64_MAX.
        if (count > max_key_inputs || inputs.size() + count > max_key_inputs)
            return sys::unexpected(
                fmt::format("キーが多すぎます (1 回の keys で送れるのは {} 個までです): {{{}}}",
                            max_key_inputs, utf8(inner)));
        // A count of 0 is accepted and adds nothing.
        inputs.insert(inputs.end(), count, *input);
    }
    return inputs;
}

} // namespace tavlo::headless
