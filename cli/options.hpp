#pragma once

// The command line of tavlo-cli: the language scan, the option tables and their validation.

#include "catalog/lang.hpp"
#include "catalog/texts.hpp"
#include "cli/utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo::cli {

enum class ColorMode : std::uint8_t { Auto = 0, Always = 1, Never = 2 };

enum class OutputFormat : std::uint8_t { Unified = 0, SideBySide = 1, Stat = 2, Quiet = 3 };

struct CliOptions {
    std::optional<std::size_t> width;
    std::vector<std::string> excludes;
    std::vector<std::string> labels;
    std::vector<OsString> paths;
    std::size_t context = 3;
    bool ignore_whitespace = false;
    bool ignore_case = false;
    bool strict = false;
    bool hex = false;
    bool recursive = false;
    bool git_external = false;
    ColorMode color = ColorMode::Auto;
    OutputFormat format = OutputFormat::Unified;
};

struct ParseRun {
    CliOptions options;
};
struct ParseHelp {};
struct ParseVersion {};
struct ParseError {
    std::string message;
};
using ParseOutcome = std::variant<ParseRun, ParseHelp, ParseVersion, ParseError>;

inline constexpr const char* program_name = "tavlo-cli";

// The examples that follow the usage text; the same in every language.
extern const char* const help_examples;

catalog::Lang scan_lang(const std::vector<OsString>& args, catalog::Lang os_lang);

ParseOutcome parse_options(const std::vector<OsString>& args, const catalog::CliTexts& texts);

} // namespace tavlo::cli
