// The report writers of one pair on random pairs, in every format, with and without colour, at random
// widths and context sizes, with --hex, --strict and the two ignore options. Never fails, and:
// - a pair without differences has no unified or side-by-side report;
// - the coloured unified report and summary with their escape sequences taken out are the uncoloured
//   ones (when the inputs hold no escape byte of their own; side by side, the blanks at the end of a
//   row are removed only when no colour sequence follows them);
// - a report streamed in small pieces is byte for byte the report kept whole.
//
// Input: four bytes of options (format, switches, context, width), two bytes for the cut position;
// the bytes before the cut are the left file, the rest the right file. Either may be binary, UTF-16 or
// Shift_JIS; the decoder decides as it does for files.

#include "catalog/texts.hpp"
#include "cli/report.hpp"
#include "cli/report_sink.hpp"
#include "sys/check.hpp"
#include "sys/fd_writer.hpp"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using namespace tavlo;

[[noreturn]] void fail(const char* problem) {
    TAVLO_UNREACHABLE("report writers", problem);
}

// The text without ESC [ ... m sequences.
std::string without_escapes(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            const std::size_t end = text.find('m', i);
            if (end == std::string_view::npos)
                fail("an escape sequence is not closed");
            i = end;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

struct Sides {
    cli::InputFile left, right;
};

Sides sides_of(std::string_view left, std::string_view right) {
    Sides sides;
    sides.left = {"left.txt", std::string(left), std::nullopt};
    sides.right = {"right.txt", std::string(right), std::nullopt};
    cli::decode_pair(sides.left, sides.right);
    return sides;
}

cli::Report report(const cli::CliOptions& options, std::size_t width, bool color, std::string_view left,
                   std::string_view right) {
    static const cli::StdinReader no_stdin;
    const cli::ReportContext context{
        options, catalog::cli_texts(catalog::Lang::en), catalog::gui_texts(catalog::Lang::en), width, color,
        no_stdin};
    const Sides sides = sides_of(left, right);
    return cli::write_report(context, sides.left, sides.right, "left.txt", "right.txt");
}

// The same report streamed through a file in pieces of `piece` bytes, read back.
std::string streamed(const cli::CliOptions& options, std::size_t width, std::string_view left,
                     std::string_view right, std::size_t piece) {
    static const cli::StdinReader no_stdin;
    const cli::ReportContext context{
        options, catalog::cli_texts(catalog::Lang::en), catalog::gui_texts(catalog::Lang::en), width, false,
        no_stdin};
    const Sides sides = sides_of(left, right);
    const int fd = ::memfd_create("report", 0);
    if (fd < 0)
        fail("memfd_create failed");
    sys::FdWriter writer(fd);
    std::string text;
    {
        cli::ReportSink sink(writer, piece);
        cli::write_report(context, sides.left, sides.right, "left.txt", "right.txt", sink);
        text = sink.take();
    }
    if (writer.failed())
        fail("a write to the memory file failed");
    const off_t size = ::lseek(fd, 0, SEEK_CUR);
    std::string written(static_cast<std::size_t>(size), '\0');
    if (::pread(fd, written.data(), written.size(), 0) != size)
        fail("the memory file cannot be read back");
    ::close(fd);
    return written + text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return 0;
    cli::CliOptions options;
    options.format = static_cast<cli::OutputFormat>(data[0] & 3);
    options.hex = (data[1] & 1) != 0;
    options.strict = (data[1] & 2) != 0;
    options.ignore_whitespace = (data[1] & 4) != 0;
    options.ignore_case = (data[1] & 8) != 0;
    options.context = data[2] % 8;
    // Widths from 0 (narrower than any layout) to 255 columns.
    const std::size_t width = data[3];
    const std::string_view input(reinterpret_cast<const char*>(data) + 6, size - 6);
    const std::size_t cut = (static_cast<std::size_t>(data[4]) << 8 | data[5]) % (input.size() + 1);
    const std::string_view left = input.substr(0, cut), right = input.substr(cut);

    const cli::Report plain = report(options, width, false, left, right);
    const cli::Report colored = report(options, width, true, left, right);
    if (plain.has_differences != colored.has_differences)
        fail("colour changes whether the pair differs");
    const bool pair_report =
        options.format == cli::OutputFormat::Unified || options.format == cli::OutputFormat::SideBySide;
    if (pair_report && !plain.has_differences && !plain.text.empty())
        fail("a pair without differences has a report");
    if (options.format == cli::OutputFormat::Quiet && !plain.text.empty())
        fail("the quiet format writes a report");
    const bool strippable =
        options.format == cli::OutputFormat::Unified || options.format == cli::OutputFormat::Stat;
    if (strippable && input.find('\x1b') == std::string_view::npos &&
        without_escapes(colored.text) != plain.text)
        fail("the coloured report is not the uncoloured one with colour");
    const std::size_t piece = 1 + (data[2] >> 3);
    if (streamed(options, width, left, right, piece) != plain.text)
        fail("a streamed report differs from the report kept whole");
    return 0;
}
