/*
 * Turns one step's text into a Step. cut_step trims it and splits the name from the argument.
 * parse_step then picks the alternative by name and reads the argument with parse_point,
 * parse_key_sequence or parse_unsigned, or keeps it as text. A skipped step gives an empty
 * optional rather than an error, so callers can tell comments and blank lines from failures.
 */
#include "headless/syntax/step.hpp"

#include "headless/syntax/number.hpp"
#include "headless/syntax/unicode.hpp"

#include <fmt/format.h>

namespace tavlo::headless {

namespace {

// The note after the shot step's message: this edition has no way to write the window as a picture.
constexpr std::string_view shot_message = "shot は使えません (この版では画面を画像として書き出せません)";

std::optional<PointerStep::Kind> pointer_kind(std::string_view name) {
    if (name == "click")
        return PointerStep::Kind::Click;
    if (name == "dclick")
        return PointerStep::Kind::DoubleClick;
    if (name == "rclick")
        return PointerStep::Kind::RightClick;
    if (name == "hover")
        return PointerStep::Kind::Hover;
    return std::nullopt;
}

} // namespace

std::optional<StepParts> cut_step(std::string_view step_text) {
    std::string_view trimmed = trim_white_space(step_text);
    if (trimmed.empty() || trimmed[0] == '#')
        return std::nullopt;
    // Only U+0020 separates name and argument. With a tab after the name, "click\t1 2" has the
    // name "click\t1" and is an unknown step.
    size_t blank = trimmed.find(' ');
    if (blank == std::string_view::npos)
        return StepParts{trimmed, trimmed, {}};
    return StepParts{trimmed, trimmed.substr(0, blank), trimmed.substr(blank + 1)};
}

std::optional<std::pair<float, float>> parse_point(std::string_view argument) {
    auto tokens = split_white_space(argument);
    if (tokens.size() < 2)
        return std::nullopt;
    auto x = parse_f32(tokens[0]);
    auto y = parse_f32(tokens[1]);
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

sys::expected<std::optional<Step>, std::string> parse_step(std::string_view step_text) {
    auto parts = cut_step(step_text);
    if (!parts)
        return std::optional<Step>();
    const auto [trimmed, name, argument] = *parts;
    // keys, type and clipboard take the untrimmed argument, so inner blanks survive: "type  a"
    // types " a". Only the end of the whole step was trimmed.
    const std::string_view trimmed_argument = trim_white_space(argument);

    if (auto kind = pointer_kind(name)) {
        // parse_point needs two tokens, so "click 10" fails with the position message.
        auto point = parse_point(argument);
        if (!point)
            return sys::unexpected(fmt::format("位置が正しくありません: {}", trimmed));
        return Step(PointerStep{*kind, point->first, point->second});
    }
    if (name == "click-label" || name == "hover-label")
        return Step(LabelStep{name == "click-label", std::string(trimmed_argument)});
    if (name == "keys") {
        auto inputs = parse_key_sequence(argument);
        if (!inputs)
            return sys::unexpected(std::move(inputs.error()));
        return Step(KeysStep{std::move(*inputs)});
    }
    if (name == "type")
        return Step(TypeStep{std::string(argument)});
    if (name == "clipboard")
        return Step(ClipboardStep{std::string(argument)});
    if (name == "clipboard-file")
        return Step(ClipboardFileStep{std::string(trimmed_argument)});
    if (name == "sleep") {
        // An empty argument fails to parse and is an error. A leading '+' is accepted, as in
        // "sleep +5".
        auto ms = parse_unsigned(trimmed_argument);
        if (!ms)
            return sys::unexpected(fmt::format("時間が正しくありません: {}", trimmed));
        return Step(SleepStep{*ms});
    }
    if (name == "theme") {
        // The comparison is exact, so "Dark" is refused.
        if (trimmed_argument != "light" && trimmed_argument != "dark")
            return sys::unexpected(fmt::format("theme は light か dark です: {}", trimmed_argument));
        return Step(ThemeStep{trimmed_argument == "dark"});
    }
    if (name == "dump")
        return Step(DumpStep{});
    if (name == "shot")
        return sys::unexpected(std::string(shot_message));
    return sys::unexpected(fmt::format("知らない手順です: {}", trimmed));
}

} // namespace tavlo::headless
