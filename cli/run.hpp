#pragma once

// The driver of tavlo-cli: options, colour and width, then one of the three modes (git, folders,
// files). It returns everything the process prints.

#include "catalog/lang.hpp"
#include "cli/context.hpp"
#include "cli/report_sink.hpp"
#include "cli/utf8.hpp"
#include "sys/expected.hpp"
#include "sys/fd_writer.hpp"
#include "sys/fs.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::cli {

struct CliEnv {
    std::optional<std::size_t> width;
    StdinReader stdin;
    bool is_terminal = false;
    bool color_supported = false;
    catalog::Lang lang = catalog::Lang::en;
    // Standard output. When given, a large uncoloured report of two files, and any large folder report,
    // goes there in pieces while it is produced, and CliOutput::stdout holds only the rest. Without it
    // everything is returned.
    sys::FdWriter* stdout_writer = nullptr;
};

struct CliOutput {
    std::string stdout;
    std::string stderr;
    std::uint32_t exit_code = 0;
};

CliOutput run_cli(const std::vector<OsString>& args, const CliEnv& env);

sys::expected<InputFile, std::string> read_input(const OsString& path, const catalog::CliTexts& cli_texts,
                                                 const catalog::GuiTexts& gui_texts,
                                                 const StdinReader& stdin);

// The run-time error of a side that does not fit into memory.
std::string out_of_memory_reading(std::string_view name);

std::string read_error_text(const catalog::CliTexts& cli_texts, const catalog::GuiTexts& gui_texts,
                            std::string_view name, const sys::FsError& error);

std::pair<std::string, std::string> display_names(const std::vector<std::string>& labels,
                                                  std::string left_default, std::string right_default);

// The mode reports: text and has-differences, or a run-time error message. The folder report goes to
// `out` entry by entry, in walk order; it fails only before its first line.
sys::expected<bool, std::string> write_folder_report(const ReportContext& context, const OsString& left_root,
                                                     const OsString& right_root, ReportSink& out);
sys::expected<std::string, std::string> write_git_report(const ReportContext& context,
                                                         const std::vector<OsString>& args);

// A repository path as git writes it in its headers with core.quotePath on (git's default): in double
// quotes with C escapes (octal for bytes without a letter) when it holds a control character, a double
// quote, a backslash or a byte of 0x80 and above; otherwise as it is.
std::string git_quoted(std::string_view path);

// Git mode's header (diff --git, mode lines, git's extra header lines) and the reading of one side;
// an absent side ("/dev/null", "nul") is empty.
std::string write_git_header(const std::vector<OsString>& args, bool left_absent, bool right_absent, bool on);
sys::expected<std::string, std::string> read_git_side(const ReportContext& context, const OsString& arg,
                                                      bool absent);

// The engine's read-error detail re-worded in the chosen language.
std::string relocalize_read_error(std::string (*could_not_read_entry)(std::string_view, std::string_view),
                                  std::string_view text);

} // namespace tavlo::cli
