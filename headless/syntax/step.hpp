#pragma once

// One step of a script, read from its text: "click 100 200", "keys ^a{DEL}", "# a comment".

#include "headless/syntax/key_sequence.hpp"
#include "sys/expected.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavlo::headless {

// The trimmed step cut at its first U+0020: the name before it, the argument (as it is) after it.
struct StepParts {
    std::string_view trimmed;
    std::string_view name;
    std::string_view argument;
};

// None for a step that is skipped: empty, white space only, or a comment ('#' first).
std::optional<StepParts> cut_step(std::string_view step_text);

struct PointerStep {
    enum class Kind : std::uint8_t { Click, DoubleClick, RightClick, Hover };
    Kind kind = Kind::Click;
    float x = 0;
    float y = 0;
};
struct LabelStep {
    bool click = true; // else hover
    std::string label; // trimmed; may be empty
};
struct KeysStep {
    std::vector<SimulatedInput> inputs;
};
struct TypeStep {
    std::string text;
};
struct ClipboardStep {
    std::string text;
};
struct ClipboardFileStep {
    std::string path;
};
struct SleepStep {
    std::uint64_t milliseconds = 0;
};
struct ThemeStep {
    bool dark = false;
};
struct DumpStep {};

using Step = std::variant<PointerStep, LabelStep, KeysStep, TypeStep, ClipboardStep, ClipboardFileStep,
                          SleepStep, ThemeStep, DumpStep>;

// The step a text asks for, none for a skipped one, or the message of its error (a step that can only
// fail, such as shot, fails here).
sys::expected<std::optional<Step>, std::string> parse_step(std::string_view step_text);

// Two coordinates, separated by White_Space; more tokens are ignored.
std::optional<std::pair<float, float>> parse_point(std::string_view argument);

} // namespace tavlo::headless
