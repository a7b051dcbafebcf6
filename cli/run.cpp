#include "cli/run.hpp"

#include "cli/report.hpp"
#include "engine/textfile.hpp"
#include "sys/thread.hpp"
#include "sys/visible_controls.hpp"

#include <algorithm>
#include <cerrno>
#include <fmt/format.h>
#include <future>
#include <new>
#include <optional>

namespace tavlo::cli {

namespace {

CliOutput option_outcome_output(const ParseOutcome& outcome, const catalog::CliTexts& texts) {
    CliOutput out;
    if (std::holds_alternative<ParseHelp>(outcome)) {
        out.stdout = std::string(texts.usage_cli) + help_examples;
        return out;
    }
    if (std::holds_alternative<ParseVersion>(outcome)) {
        out.stdout = std::string(program_name) + " 0.2.0\n";
        return out;
    }
    const auto& error = std::get<ParseError>(outcome);
    // The message may quote an argument, which is shown in its visible form like every name.
    out.stderr = fmt::format("{}: {}\n{}\n", program_name, sys::show_controls(error.message),
                             texts.see_help(program_name));
    out.exit_code = 2;
    return out;
}

// The size of the pieces a streamed report is written in: large enough that a report of hundreds of
// megabytes costs few writes, small enough not to count in the memory of a folder report, whose file
// reports pass through it one by one.
constexpr std::size_t s_stream_piece = std::size_t(256) << 10;

// Regular files above this size are not read whole once their first bytes show a binary pair.
constexpr std::uint64_t s_piecewise_from = std::uint64_t(1) << 20;

// read_input for one side of a file pair. A large regular file is read only as far as its first bytes,
// which hold the verdict binary or text for the whole, when they, or the other side (`other_binary`), make
// the pair binary: it is left open and compared in pieces, which gives the same report as a whole read. One
// whose first bytes look like text is mapped instead of read (read when it cannot be mapped). Standard input,
// FIFOs and other special files (whose sizes say nothing) are read whole.
sys::expected<InputFile, std::string> open_input(const OsString& path, const ReportContext& context,
                                                 bool other_binary) {
    if (path == "-")
        return read_input(path, context.cli_texts, context.gui_texts, context.stdin);
    InputFile input;
    input.name = to_text(path);
    auto meta = sys::metadata(path);
    if (meta && meta->is_folder)
        return sys::unexpected(context.cli_texts.is_a_folder(input.name));
    auto fail = [&](const sys::FsError& error) {
        return sys::unexpected(read_error_text(context.cli_texts, context.gui_texts, input.name, error));
    };
    auto file = sys::File::open(path);
    if (!file)
        return fail(file.error());
    try {
        if (file->is_regular() && file->size() > s_piecewise_from) {
            if (auto read = file->read_some(input.bytes, engine::binary_verdict_bytes); !read)
                return fail(read.error());
            if (other_binary || engine::is_binary_bytes(input.bytes)) {
                input.file = std::move(*file);
                return input;
            }
            if (auto pages = sys::MappedFile::map(*file)) {
                input.watch = pages->watch();
                input.pages = std::move(*pages);
                return input;
            }
        }
        if (auto read = file->read_rest(input.bytes); !read)
            return fail(read.error());
        return input;
    } catch (const std::bad_alloc&) {
        // As in read_input: the buffer is given back before the message is made.
        input.bytes = std::string();
        return sys::unexpected(out_of_memory_reading(input.name));
    }
}

// A mapped side that lost bytes while it was compared showed zeros for them: the message that ends the
// run in place of trusting its report. Lost to a file now shorter than it was mapped, or to a page the
// system could not read.
std::optional<std::string> lost_bytes_error(const ReportContext& context, const InputFile& left,
                                            const InputFile& right) {
    for (std::size_t i = 0; i < 2; ++i) {
        const InputFile& side = i == 0 ? left : right;
        if (!side.watch.lost_bytes())
            continue;
        const auto now = sys::metadata(context.options.paths[i]);
        const std::string reason = now && now->size < side.watch.size()
                                       ? std::string(context.cli_texts.file_cut_short)
                                       : sys::fs_error(EIO).message;
        return context.gui_texts.could_not_read_entry(side.name, reason);
    }
    return std::nullopt;
}

sys::expected<bool, std::string> run_files(const ReportContext& context, ReportSink& out) {
    const auto& paths = context.options.paths;
    auto left = open_input(paths[0], context, false);
    if (!left)
        return sys::unexpected(left.error());
    auto right = open_input(paths[1], context, left->file || engine::is_binary_bytes(left->bytes));
    if (!right)
        return sys::unexpected(right.error());
    decode_pair(*left, *right);
    auto [left_name, right_name] = display_names(context.options.labels, left->name, right->name);
    if (left->file || right->file) {
        auto report = write_binary_report_from_files(context, *left, *right, left_name, right_name);
        if (!report)
            return sys::unexpected(report.error());
        if (auto lost = lost_bytes_error(context, *left, *right))
            return sys::unexpected(std::move(*lost));
        out.append(report->text);
        return report->has_differences;
    }
    auto differs = write_report(context, *left, *right, left_name, right_name, out);
    if (auto lost = lost_bytes_error(context, *left, *right))
        return sys::unexpected(std::move(*lost));
    return differs;
}

// Below this size a side decodes in less time than a thread takes to start.
constexpr std::size_t s_decode_apart_from = std::size_t(256) << 10;

} // namespace

void decode_pair(InputFile& left, InputFile& right) {
    if (engine::is_binary_bytes(left.bytes) || engine::is_binary_bytes(right.bytes)) {
        for (InputFile* side : {&left, &right}) {
            if (side->pages) {
                side->bytes.assign(side->pages.bytes());
                side->pages = sys::MappedFile();
            }
        }
        return;
    }
    auto decode = [](InputFile& side) {
        engine::DecodeResult result = side.pages ? engine::decode_text(std::move(side.pages), side.name)
                                                 : engine::decode_text(std::move(side.bytes), side.name);
        side.bytes.clear();
        side.decoded = std::move(std::get<engine::DecodedText>(result));
    };
    // Two large sides are decoded at once, the right one on a thread of its own.
    const auto size = [](const InputFile& side) {
        return side.pages ? side.pages.bytes().size() : side.bytes.size();
    };
    if (std::min(size(left), size(right)) < s_decode_apart_from) {
        decode(left);
        decode(right);
        return;
    }
    std::future<void> right_decoded = sys::run_ahead([&] { decode(right); });
    decode(left);
    right_decoded.get();
}

std::string read_error_text(const catalog::CliTexts& cli_texts, const catalog::GuiTexts& gui_texts,
                            std::string_view name, const sys::FsError& error) {
    std::string reason;
    if (error.not_found())
        reason = cli_texts.file_not_found;
    else if (error.access_denied())
        reason = cli_texts.permission_denied;
    else
        reason = error.message;
    return gui_texts.could_not_read_entry(name, reason);
}

sys::expected<InputFile, std::string> read_input(const OsString& path, const catalog::CliTexts& cli_texts,
                                                 const catalog::GuiTexts& gui_texts,
                                                 const StdinReader& stdin) {
    InputFile input;
    const bool from_stdin = path == "-";
    input.name = from_stdin ? "-" : to_text(path);
    // A side can be larger than memory (/dev/zero, a link to it in a tree): that ends the run with a
    // message that names it, and the buffer is given back before the message is made.
    try {
        if (from_stdin) {
            auto bytes = stdin ? stdin() : sys::expected<std::string, sys::FsError>(std::string());
            if (!bytes)
                return sys::unexpected(cli_texts.stdin_read_failed(bytes.error().message));
            input.bytes = std::move(*bytes);
            return input;
        }
        auto meta = sys::metadata(path);
        if (meta && meta->is_folder)
            return sys::unexpected(cli_texts.is_a_folder(input.name));
        auto bytes = sys::read_file(path);
        if (!bytes)
            return sys::unexpected(read_error_text(cli_texts, gui_texts, input.name, bytes.error()));
        input.bytes = std::move(*bytes);
        return input;
    } catch (const std::bad_alloc&) {
        input.bytes = std::string();
        return sys::unexpected(
            out_of_memory_reading(from_stdin ? std::string("standard input") : input.name));
    }
}

std::string out_of_memory_reading(std::string_view name) {
    return "out of memory while reading " + std::string(name);
}

std::pair<std::string, std::string> display_names(const std::vector<std::string>& labels,
                                                  std::string left_default, std::string right_default) {
    if (!labels.empty())
        left_default = labels[0];
    if (labels.size() > 1)
        right_default = labels[1];
    return {std::move(left_default), std::move(right_default)};
}

CliOutput run_cli(const std::vector<OsString>& args, const CliEnv& env) {
    const catalog::Lang lang = scan_lang(args, env.lang);
    const catalog::CliTexts& cli = catalog::cli_texts(lang);
    const catalog::GuiTexts& gui = catalog::gui_texts(lang);

    ParseOutcome outcome = parse_options(args, cli);
    auto* run = std::get_if<ParseRun>(&outcome);
    if (run == nullptr)
        return option_outcome_output(outcome, cli);
    const CliOptions& options = run->options;

    bool color = false;
    switch (options.color) {
    case ColorMode::Always:
        color = true;
        break;
    case ColorMode::Never:
        color = false;
        break;
    case ColorMode::Auto:
        color = env.is_terminal && env.color_supported;
        break;
    }
    const std::size_t width = options.width ? *options.width : env.width ? *env.width : 120;
    const ReportContext context{options, cli, gui, width, color, env.stdin};

    CliOutput out;
    // Run-time errors name paths and arguments; they are shown in their visible form.
    auto fail = [&out](const std::string& message) {
        out.stderr = fmt::format("{}: {}\n", program_name, sys::show_controls(message));
        out.exit_code = 2;
    };
    if (options.git_external) {
        auto text = write_git_report(context, options.paths);
        if (!text) {
            fail(text.error());
            return out;
        }
        out.stdout = std::move(*text);
        return out;
    }
    // Once the inputs are read nothing can fail but the writing (a folder walk fails only at its roots,
    // before any line), so a large report goes out while it is produced, in pieces. Coloured lines build
    // their segments as they go; should memory run out there, the report ends short of its end with the
    // message.
    ReportSink sink =
        env.stdout_writer != nullptr ? ReportSink(*env.stdout_writer, s_stream_piece) : ReportSink();
    auto differs = options.recursive ? write_folder_report(context, options.paths[0], options.paths[1], sink)
                                     : run_files(context, sink);
    if (!differs) {
        fail(differs.error());
        return out;
    }
    out.stdout = sink.take();
    out.exit_code = *differs ? 1 : 0;
    return out;
}

} // namespace tavlo::cli
