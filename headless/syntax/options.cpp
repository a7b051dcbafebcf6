/*
 * Reads the command line and script text. option_value finds an option's value in the argument
 * list. split_steps and split_step_lines cut a steps value or a steps file into step texts.
 * parse_size reads a window size through parse_f32.
 */
#include "headless/syntax/options.hpp"

#include "headless/syntax/number.hpp"
#include "headless/syntax/unicode.hpp"

#include <fmt/format.h>

namespace tavlo::headless {

std::optional<std::string> option_value(const std::vector<std::string>& args, std::string_view name) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == name) {
            if (i + 1 < args.size())
                return args[i + 1];
            return std::nullopt;
        }
        // The '=' test right after the prefix keeps "--sizes=1" from matching "--size". "--size="
        // gives an empty value.
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
            return std::string(arg.substr(name.size() + 1));
    }
    return std::nullopt;
}

std::vector<std::string> split_steps(std::string_view text) {
    std::vector<std::string> steps;
    while (true) {
        size_t cut = text.find(';');
        // With no ';' left, find gives npos and substr takes the rest, so "a;;b" gives "a", "",
        // "b", and "" gives one empty step.
        steps.emplace_back(text.substr(0, cut));
        if (cut == std::string_view::npos)
            return steps;
        text.remove_prefix(cut + 1);
    }
}

std::vector<std::string> split_step_lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Only a '\r' before a '\n' is removed; a last line with no break keeps a trailing '\r'.
        if (end != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

sys::expected<WindowSize, std::string> parse_size(std::string_view value) {
    auto error = [&] { return sys::unexpected(fmt::format("--size の値が正しくありません: {}", value)); };
    // The separators are ASCII, so the first one found among the bytes is the first character.
    size_t cut = value.find_first_of(",xX");
    if (cut == std::string_view::npos)
        return error();
    auto width = parse_f32(trim_white_space(value.substr(0, cut)));
    auto height = parse_f32(trim_white_space(value.substr(cut + 1)));
    if (!width || !height)
        return error();
    return WindowSize{*width, *height};
}

} // namespace tavlo::headless
