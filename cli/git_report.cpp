/*
 * Writes the report for a git external-diff call. args hold either one path, for an unmerged file,
 * or seven or nine values. Index 0 is the path, 1 and 4 the old and new files, and 3 and 6 their
 * modes. With nine values, index 7 is the new path and index 8 extra header text. write_git_report
 * builds a git-style header with write_git_header and reads both sides through read_git_side; an
 * absent side, named "/dev/null" or "nul", reads as empty. It then decodes the pair together and
 * appends the ordinary file report.
 */
#include "cli/report.hpp"
#include "cli/run.hpp"
#include "sys/visible_controls.hpp"

#include <algorithm>
#include <new>

namespace tavlo::cli {

namespace {

// Byte offsets just past the last non-blank character and of the first one.
std::pair<std::size_t, std::size_t> trimmed_bounds(std::string_view line) {
    // next_char advances pos by one whole character. first stays npos and end stays 0 when the
    // line is empty or all blank. For example, "  ab " gives (2, 4).
    std::size_t first = std::string_view::npos, end = 0, pos = 0;
    while (pos < line.size()) {
        std::size_t start = pos;
        if (!is_white_space(next_char(line, pos))) {
            if (first == std::string_view::npos)
                first = start;
            end = pos;
        }
    }
    return {first, end};
}

// "/dev/null", or "nul" in any case, names an absent side.
bool is_absent(const OsString& arg) {
    if (arg == "/dev/null")
        return true;
    if (arg.size() != 3)
        return false;
    // ASCII-only lowering, so "NUL", "Nul" and "nul" all match without depending on the locale.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(arg[0]) == 'n' && lower(arg[1]) == 'u' && lower(arg[2]) == 'l';
}

// The repository paths as git names them in its headers, with git's "a/" and "b/" prefixes.
std::pair<std::string, std::string> git_names(const std::vector<OsString>& args) {
    // With nine arguments the new side takes its own path from args[7]; otherwise both names use
    // args[0]. For example, "x.c" gives "a/x.c" and "b/x.c".
    return {git_quoted("a/" + args[0]), git_quoted("b/" + (args.size() == 9 ? args[7] : args[0]))};
}

} // namespace

// A path with no control byte, quote, backslash or byte of 0x7F or above is returned as it is.
// Otherwise the whole path is wrapped in double quotes and each such byte is escaped.
std::string git_quoted(std::string_view path) {
    auto needs_escape = [](unsigned char byte) {
        return byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x7F;
    };
    if (std::none_of(path.begin(), path.end(),
                     [&](char ch) { return needs_escape(static_cast<unsigned char>(ch)); }))
        return std::string(path);
    std::string out = "\"";
    for (const char ch : path) {
        const auto byte = static_cast<unsigned char>(ch);
        if (!needs_escape(byte)) {
            out += ch;
            continue;
        }
        out += '\\';
        // Bytes 7 to 13 are indexed from '\a' into the letters. For example, a tab (9) gives index
        // 2, 't'. Other bytes become three octal digits, so 0xC3 gives \303.
        if (byte >= '\a' && byte <= '\r')
            out += "abtnvfr"[byte - '\a'];
        else if (byte == '"' || byte == '\\')
            out += ch;
        else
            for (const int shift : {6, 3, 0})
                out += static_cast<char>('0' + ((byte >> shift) & 7));
    }
    out += '"';
    return out;
}

// A missing left side gives "new file mode", a missing right side "deleted file mode". Two present
// sides with different modes get an old/new mode pair.
std::string write_git_header(const std::vector<OsString>& args, bool left_absent, bool right_absent,
                             bool on) {
    const auto [old_name, new_name] = git_names(args);
    const std::string old_mode = sys::show_controls(to_text(args[3]));
    const std::string new_mode = sys::show_controls(to_text(args[6]));
    std::string out = colorize("diff --git " + old_name + " " + new_name, "1", on);
    out += '\n';
    if (left_absent) {
        out += "new file mode " + new_mode + "\n";
    } else if (right_absent) {
        out += "deleted file mode " + old_mode + "\n";
    } else if (old_mode != new_mode) {
        out += "old mode " + old_mode + "\n";
        out += "new mode " + new_mode + "\n";
    }
    // The extra header text is split at LF with any CR removed. Blank lines are dropped and
    // trailing blanks trimmed, while leading blanks stay.
    if (args.size() == 9) {
        const std::string extra = to_text(args[8]);
        std::string_view rest = extra;
        while (!rest.empty()) {
            std::size_t lf = rest.find('\n');
            std::string_view line = rest.substr(0, lf);
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            auto [first, end] = trimmed_bounds(line);
            if (first == std::string_view::npos)
                continue;
            // Git quotes the paths in these lines itself; anything else is shown in its visible form.
            out += sys::show_controls(line.substr(0, end));
            out += '\n';
        }
    }
    return out;
}

// An absent side is an empty text without touching the file system.
sys::expected<std::string, std::string> read_git_side(const ReportContext& context, const OsString& arg,
                                                      bool absent) {
    if (absent)
        return std::string();
    try {
        auto bytes = sys::read_file(arg);
        if (!bytes)
            return sys::unexpected(
                read_error_text(context.cli_texts, context.gui_texts, to_text(arg), bytes.error()));
        return std::move(*bytes);
    } catch (const std::bad_alloc&) {
        // As in file mode: a side larger than memory (/dev/zero) ends the run with a message naming it.
        return sys::unexpected(out_of_memory_reading(to_text(arg)));
    }
}

sys::expected<std::string, std::string> write_git_report(const ReportContext& context,
                                                         const std::vector<OsString>& args) {
    // A single argument is an unmerged path: only its notice is written, with the path quoted as
    // git would.
    if (args.size() == 1)
        return context.cli_texts.unmerged_file(git_quoted(args[0])) + "\n";

    const bool left_absent = is_absent(args[1]);
    const bool right_absent = is_absent(args[4]);
    std::string out = write_git_header(args, left_absent, right_absent, context.color);

    const auto [old_name, new_name] = git_names(args);
    // Header names are used unless --label values replace them through display_names; an absent
    // side shows as "/dev/null".
    auto [left_name, right_name] = display_names(context.options.labels, left_absent ? "/dev/null" : old_name,
                                                 right_absent ? "/dev/null" : new_name);

    auto left_bytes = read_git_side(context, args[1], left_absent);
    if (!left_bytes)
        return sys::unexpected(left_bytes.error());
    auto right_bytes = read_git_side(context, args[4], right_absent);
    if (!right_bytes)
        return sys::unexpected(right_bytes.error());

    InputFile left{left_name, std::move(*left_bytes), std::nullopt};
    InputFile right{right_name, std::move(*right_bytes), std::nullopt};
    // Both sides are read as raw bytes first and decoded together afterwards.
    decode_pair(left, right);
    // Only the report text is kept; its has_differences flag is not used here.
    out += write_report(context, left, right, left_name, right_name).text;
    return out;
}

} // namespace tavlo::cli
