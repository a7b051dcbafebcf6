#pragma once

// What every report writer of tavlo-cli reads: the options, the two text records of the chosen
// language, the width of the side-by-side report and whether colour is on.

#include "catalog/texts.hpp"
#include "cli/options.hpp"
#include "engine/textfile.hpp"
#include "sys/expected.hpp"
#include "sys/file.hpp"
#include "sys/fs.hpp"
#include "sys/mapped_file.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::cli {

// Reads standard input to its end.
using StdinReader = std::function<sys::expected<std::string, sys::FsError>()>;

struct ReportContext {
    const CliOptions& options;
    const catalog::CliTexts& cli_texts;
    const catalog::GuiTexts& gui_texts;
    std::size_t width = 120;
    bool color = false;
    // Reads standard input to its end; used only for a side named "-".
    const StdinReader& stdin;
};

// One compared side.
struct InputFile {
    std::string name;
    // The whole content; only its first bytes when `file` is open or `pages` holds the content.
    std::string bytes;
    std::optional<engine::DecodedText> decoded;
    // A binary regular file, left open for a comparison in pieces instead of being read whole.
    std::optional<sys::File> file = std::nullopt;
    // A large regular file whose first bytes look like text, mapped instead of read; decoding moves the
    // mapping into the decoded text. `watch` tells afterwards whether it lost bytes meanwhile.
    sys::MappedFile pages = {};
    sys::MappingWatch watch = {};
};

// A report and whether the pair differs.
struct Report {
    bool has_differences = false;
    std::string text;
};

// Decodes both sides once both are read. When both are text, each side's bytes (or mapping) move into
// its DecodedText (no copy of a large file); when either is binary, neither is decoded and the bytes
// stay for the byte comparison, a mapped side's copied into `bytes`.
void decode_pair(InputFile& left, InputFile& right);

// The texts one after the other with `sep` between them.
std::string join_texts(const std::vector<std::string>& items, std::string_view sep);

// ESC [ code m, the text, ESC [0m, when on and the text is not empty; else the text itself.
std::string colorize(std::string_view text, std::string_view code, bool on);

inline constexpr std::string_view reverse_on = "\x1b[7m";
inline constexpr std::string_view reverse_off = "\x1b[27m";
inline constexpr std::string_view color_reset = "\x1b[0m";

} // namespace tavlo::cli
