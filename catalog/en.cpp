// English texts of both programs.

#include "catalog/instances.hpp"

#include <fmt/format.h>

namespace tavlo::catalog {

using namespace fmt::literals;

// The designated initializers must follow the member order of GuiTexts, so adding or moving a
// field means placing it at the matching spot here. Every lambda captures nothing and builds its
// text with fmt named arguments, where each {placeholder} is filled by the "placeholder"_a
// argument of the same name, whatever its position in the list.
constexpr GuiTexts en_gui{
    .choose_left_file = "Choose the left file or drop it here",
    .choose_right_file = "Choose the right file or drop it here",
    .choose_left_folder = "Choose the left folder or drop it here",
    .choose_right_folder = "Choose the right folder or drop it here",
    .open_left_file = "Open left file",
    .open_right_file = "Open right file",
    .open_left_folder = "Open left folder",
    .open_right_folder = "Open right folder",
    .exclude_placeholder = "e.g. target, node_modules, *.log",
    .could_not_read_file =
        [](std::string_view name, std::string_view reason) {
            // This uses the same wording as could_not_read_entry; the two are separate fields that
            // just read alike. Both take the name and the reason as preformatted strings.
            return fmt::format("Could not read {name}: {reason}", "name"_a = name, "reason"_a = reason);
        },
    .opened_as_binary = "This is a binary file, so it was opened in binary comparison.",
    .clipboard_name = "Clipboard",
    .clipboard_read_failed = "Could not read text from the clipboard",
    .sample_left_name = "Sample (before).txt",
    .sample_right_name = "Sample (after).txt",
    .opened_from_folder =
        [](std::string_view name) {
            // This text points the user to the Folder tab, whose label is tab_folder ("Folder"),
            // so the two should change together.
            return fmt::format("Opened {name} from the folder. Use the Folder tab to go back to the list.",
                               "name"_a = name);
        },
    .tab_text = "Text",
    .tab_binary = "Binary",
    .tab_folder = "Folder",
    .swap_label = "Swap",
    .swap_tooltip = "Swap left and right",
    .prev_label = "Previous",
    .prev_tooltip = "Previous difference (Alt+↑ / F7)",
    .next_label = "Next",
    .next_tooltip = "Next difference (Alt+↓ / F8)",
    .collapse_label = "Hide unchanged lines",
    .collapse_tooltip =
        [](std::size_t context) {
            // The context count is inserted as a number, for example 3 gives "…show only 3 lines
            // around each difference".
            return fmt::format("Hide unchanged lines and show only {context} lines around each difference",
                               "context"_a = context);
        },
    .refresh_label = "Compare again",
    .refresh_tooltip = "Compare the folder contents again (F5)",
    .only_label = "Differences only",
    .only_tooltip = "Show only items that differ",
    .ignore_ws_label = "Ignore whitespace",
    .ignore_ws_tooltip = "Ignore differences in whitespace (presence, amount and kind)",
    .ignore_case_label = "Ignore case",
    .ignore_case_tooltip = "Ignore differences between uppercase and lowercase",
    .open_label = "Open",
    .open_file_tooltip = "Open file",
    .open_folder_tooltip = "Open folder",
    .paste_label = "Paste",
    .paste_tooltip = "Use text from the clipboard",
    .side_summary =
        [](std::string_view encoding, std::string_view line_ending, std::size_t lines) {
            // Only exactly 1 takes the singular, so 0 reads "lines". For example, ("UTF-8", "LF",
            // 12) gives "UTF-8 · LF · 12 lines". The whole sentence is repeated for each form
            // rather than adding a suffix.
            return lines == 1
                       ? fmt::format("{encoding} · {line_ending} · {lines} line", "encoding"_a = encoding,
                                     "line_ending"_a = line_ending, "lines"_a = lines)
                       : fmt::format("{encoding} · {line_ending} · {lines} lines", "encoding"_a = encoding,
                                     "line_ending"_a = line_ending, "lines"_a = lines);
        },
    .no_final_newline_suffix = " · no newline at end of file",
    .close_tooltip = "Close",
    .exclude_label = "Excluded names",
    .exclude_hint = "Use * and ? as wildcards; separate names with ,",
    .difference_position =
        [](std::size_t index, std::size_t total) {
            // Index and total are printed as given; this text does not shift the index. For
            // example, (2, 5) gives "Difference 2 of 5".
            return fmt::format("Difference {index} of {total}", "index"_a = index, "total"_a = total);
        },
    .lines_changed =
        [](std::size_t count) {
            // The singular is used only when count is 1, so (1) gives "1 line changed" and (0)
            // gives "0 lines changed".
            return count == 1 ? fmt::format("{count} line changed", "count"_a = count)
                              : fmt::format("{count} lines changed", "count"_a = count);
        },
    .lines_removed =
        [](std::size_t count) {
            // The same singular rule applies: (1) gives "1 line removed" and (4) gives "4 lines
            // removed".
            return count == 1 ? fmt::format("{count} line removed", "count"_a = count)
                              : fmt::format("{count} lines removed", "count"_a = count);
        },
    .lines_added =
        [](std::size_t count) {
            // The same singular rule applies: (1) gives "1 line added" and (7) gives "7 lines
            // added".
            return count == 1 ? fmt::format("{count} line added", "count"_a = count)
                              : fmt::format("{count} lines added", "count"_a = count);
        },
    .other_differences =
        [](std::string_view list) { return fmt::format("Other differences: {list}", "list"_a = list); },
    .list_separator = ", ",
    .navigation_hint = "Press Alt+↑ / Alt+↓ (F7 / F8) to go to the previous or next difference",
    .binary_sizes =
        [](std::string_view left, std::string_view right) {
            // Both sizes arrive as already formatted strings and are inserted unchanged between
            // "Left" and "Right".
            return fmt::format("Left {left} · Right {right}", "left"_a = left, "right"_a = right);
        },
    .binary_different =
        [](std::string_view amount) { return fmt::format("Different: {amount}", "amount"_a = amount); },
    .binary_first_difference =
        [](std::string_view hex_offset, std::string_view offset) {
            // The hex offset is passed without a prefix, and "0x" is added here. The decimal
            // offset is also a string, so its grouping is set by the caller. For example, ("1F",
            // "31") gives "First difference at 0x1F (31)".
            return fmt::format("First difference at 0x{hex_offset} ({offset})", "hex_offset"_a = hex_offset,
                               "offset"_a = offset);
        },
    .binary_hint = "Compares bytes at the same position",
    .folder_changed_count =
        [](std::size_t count) { return fmt::format("Changed: {count}", "count"_a = count); },
    .folder_added_count = [](std::size_t count) { return fmt::format("Added: {count}", "count"_a = count); },
    .folder_removed_count =
        [](std::size_t count) { return fmt::format("Removed: {count}", "count"_a = count); },
    .folder_other_count = [](std::size_t count) { return fmt::format("Other: {count}", "count"_a = count); },
    .folder_same_count = [](std::size_t count) { return fmt::format("Same: {count}", "count"_a = count); },
    .folder_open_hint = "Double-click a file to compare its contents",
    .folder_mode_hint = "Compares the files in two folders",
    .try_sample = "Try a sample",
    .text_empty_title = "Choose two text files to compare",
    .text_empty_hint = "Drop two files at once to load them on the left and right.",
    .no_differences = "No differences.",
    .no_differences_ignored = "No differences (apart from the ignored ones).",
    .however_these_differ =
        [](std::string_view list) { return fmt::format(" However, these differ: {list}.", "list"_a = list); },
    .besides_lines_these_differ =
        [](std::string_view list) {
            // Unlike however_these_differ, this starts a sentence of its own, with no leading
            // space.
            return fmt::format("Besides the line contents, these differ: {list}.", "list"_a = list);
        },
    .binary_empty_title = "Choose two files to compare",
    .binary_empty_hint =
        "Compares images, executables and other files byte by byte at the same position, and shows them side by side in hex.",
    .binary_identical = "No differences. The two files are identical.",
    .binary_sizes_differ =
        [](std::string_view left, std::string_view right) {
            // Both sizes are preformatted strings and are placed inside the parentheses unchanged.
            return fmt::format("The sizes differ (left {left}, right {right}).", "left"_a = left,
                               "right"_a = right);
        },
    .folder_empty_title = "Choose two folders to compare",
    .folder_empty_hint = "Drop two folders at once to load them on the left and right.",
    .comparing = "Comparing…",
    .folders_identical = "No differences. The two folders have the same contents.",
    .binary_entry_name =
        [](std::string_view name) { return fmt::format("{name}  (binary)", "name"_a = name); },
    .folded_lines =
        [](std::size_t count) {
            // This is the marker for a folded run of unchanged lines. Only 1 is singular, for
            // example (40) gives "⋯ 40 unchanged lines ⋯".
            return count == 1 ? fmt::format("⋯ {count} unchanged line ⋯", "count"_a = count)
                              : fmt::format("⋯ {count} unchanged lines ⋯", "count"_a = count);
        },
    .status_same = "Same",
    .status_changed = "Changed",
    .status_added = "Added",
    .status_removed = "Removed",
    .status_type_differs = "Type differs",
    .status_error = "Error",
    .left_not_folder =
        [](std::string_view path) {
            // The path is inserted exactly as given, with no quoting.
            return fmt::format("The left path {path} is not a folder", "path"_a = path);
        },
    .right_not_folder =
        [](std::string_view path) {
            // This mirrors left_not_folder for the right side.
            return fmt::format("The right path {path} is not a folder", "path"_a = path);
        },
    .could_not_read_entry =
        [](std::string_view name, std::string_view reason) {
            // The entry name and the reason are inserted unchanged, for example ("a.txt",
            // "permission denied").
            return fmt::format("Could not read {name}: {reason}", "name"_a = name, "reason"_a = reason);
        },
    .meta_encoding =
        [](std::string_view left, std::string_view right) {
            // This gives one item of a difference list, for example ("UTF-8", "UTF-16 LE") gives
            // "encoding (UTF-8 → UTF-16 LE)".
            return fmt::format("encoding ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_line_endings =
        [](std::string_view left, std::string_view right) {
            // The line-ending names are inserted as given; mixed_line_endings ("Mixed") is one
            // string that can be passed here.
            return fmt::format("line endings ({left} → {right})", "left"_a = left, "right"_a = right);
        },
    .meta_final_newline =
        [](std::string_view left, std::string_view right) {
            // Both values are free strings, for example ("yes", "no") gives "newline at end of
            // file (yes → no)".
            return fmt::format("newline at end of file ({left} → {right})", "left"_a = left,
                               "right"_a = right);
        },
    .yes = "yes",
    .no = "no",
    .utf8_bom_name = "UTF-8 (with BOM)",
    .mixed_line_endings = "Mixed",
    .n_bytes =
        [](std::uint64_t count) {
            // The singular test uses the raw count, while the printed number goes through
            // group_digits with ',' as the separator, so only a count of exactly 1 reads "byte".
            return count == 1 ? fmt::format("{count} byte", "count"_a = group_digits(count, ','))
                              : fmt::format("{count} bytes", "count"_a = group_digits(count, ','));
        },
};

// Each usage text is one literal built from adjacent string pieces. Its columns are lined up with
// spaces, so renaming an option means realigning the descriptions by hand.
constexpr CliTexts en_cli{
    .usage_cli =
        "Usage: tavlo-cli [options] <left file> <right file>\n"
        "       tavlo-cli -r [options] <left folder> <right folder>\n"
        "\n"
        "Compares two files and shows the differences.\n"
        "Text files are compared line by line; the encoding (UTF-8, UTF-16, Shift_JIS) and line endings are detected automatically.\n"
        "Binary files are compared byte by byte at the same positions.\n"
        "Give - as a file to read it from standard input (one side only).\n"
        "\n"
        "Output format:\n"
        "  -u, --unified             show the unified format (default)\n"
        "  -y, --side-by-side        show the two files side by side\n"
        "      --stat                show only the number of differences\n"
        "  -q, --quiet               show nothing; only return the exit code\n"
        "      --hex                 show the differing parts of binary files as a hex dump\n"
        "\n"
        "Comparison:\n"
        "  -w, --ignore-whitespace   ignore differences in whitespace (presence, amount and kind)\n"
        "  -i, --ignore-case         ignore the difference between upper and lower case\n"
        "      --strict              also treat differences in encoding, line endings and the final newline as differences\n"
        "\n"
        "Comparing folders:\n"
        "  -r, --recursive           compare the contents of two folders recursively\n"
        "  -x, --exclude <pattern>   names to skip (* and ? can be used; can be given more than once)\n"
        "\n"
        "Display:\n"
        "  -U, --context <lines>     number of lines to show around each difference (default: 3)\n"
        "  -W, --width <columns>     total width of the side-by-side view (default: the terminal width)\n"
        "  -L, --label <name>        name to show in the headers (the first for the left, the second for the right)\n"
        "      --color <when>        use colors: auto (when writing to a terminal; default), always, never\n"
        "      --lang <language>     language of the messages: ja, en, nl, pt-BR, zh-CN, ko (default: the OS display language)\n"
        "\n"
        "Using with git:\n"
        "      --git-external        accept the 7 arguments that git passes to an external diff\n"
        "                            example: git -c diff.external=\"tavlo-cli --git-external\" diff\n"
        "\n"
        "  -h, --help                show this help\n"
        "  -V, --version             show the version\n"
        "\n"
        "Exit codes:\n"
        "  0  no differences\n"
        "  1  there are differences\n"
        "  2  error (missing file, invalid option, etc.)\n"
        "  With --git-external, 0 is returned even when there are differences (so that git does not stop).\n"
        "\n"
        "Examples:\n",
    .usage_app =
        "Usage: tavlo-app [options] [left] [right]\n"
        "\n"
        "Give two files (or folders) to open and compare them.\n"
        "\n"
        "Options:\n"
        "  --headless               operate with steps without showing a window (does not use the settings file or the clipboard)\n"
        "  --steps \"<steps>\"        headless steps (separated by ;)\n"
        "  --steps-file <file>      headless steps (one per line; lines starting with # are skipped)\n"
        "  --size <width>x<height>  size of the headless screen (default 1180x700)\n"
        "  -h, --help               show this usage (add --lang <language> to show it in that language)\n"
        "\n"
        "Headless steps:\n"
        "  click x y / dclick x y / rclick x y   click, double-click or right-click at a position\n"
        "  hover x y                             move the mouse to a position without pressing\n"
        "  click-label <name>                    find a button or other part by its visible name and click it\n"
        "  hover-label <name>                    find a part the same way as click-label and move the mouse over it without pressing\n"
        "  keys <keys>                           press keys (same as SendKeys: ^ Ctrl, + Shift, % Alt, {ENTER}, {DOWN 25}, etc.)\n"
        "  type <text>                           type text\n"
        "  clipboard <text>                      set the clipboard contents used by the Paste button and Ctrl+V\n"
        "  clipboard-file <file>                 same as above (the contents of a file)\n"
        "  sleep <milliseconds>                  advance time\n"
        "  theme <light|dark>                    use the light or dark colors (default: light)\n"
        "  dump                                  write the visible comparison result as text\n"
        "  (shot is not available, because the Qt version cannot save the screen as an image)\n"
        "\n"
        "Example:\n"
        "  tavlo-app --headless left.txt right.txt --steps \"dump; keys {F8}; dump\"\n"
        "\n"
        "For a text diff, use the command-line version tavlo-cli (tavlo-cli --help).\n",
    .see_help =
        [](std::string_view program) {
            // The program name is supplied by the caller, so both programs can share this text.
            return fmt::format("See {program} --help for details.", "program"_a = program);
        },
    .option_requires_number =
        [](std::string_view option) {
            // The option is inserted as given, for example ("--context") gives "--context requires
            // a number".
            return fmt::format("{option} requires a number", "option"_a = option);
        },
    .option_not_a_number =
        [](std::string_view option, std::string_view value) {
            // The bad value is quoted, for example ("-U", "abc") gives "the value 'abc' of -U is
            // not a number".
            return fmt::format("the value '{value}' of {option} is not a number", "option"_a = option,
                               "value"_a = value);
        },
    .option_requires_value =
        [](std::string_view option) { return fmt::format("{option} requires a value", "option"_a = option); },
    .bad_color =
        [](std::string_view given) {
            // The accepted values here match the ones listed for --color in usage_cli.
            return fmt::format("--color must be auto, always or never (given: {given})", "given"_a = given);
        },
    .none_given = "none",
    .bad_lang =
        [](std::string_view given) {
            // This language list is the same one given for --lang in usage_cli, so both texts need
            // the same update.
            return fmt::format("--lang must be one of ja, en, nl, pt-BR, zh-CN, ko (given: {given})",
                               "given"_a = given);
        },
    .unknown_option =
        [](std::string_view option) { return fmt::format("unknown option: {option}", "option"_a = option); },
    .git_external_arg_count =
        [](std::size_t given) {
            // The required count of 7 is fixed in the text, and only the count actually received
            // is inserted.
            return fmt::format("--git-external needs the 7 arguments that git passes ({given} given)",
                               "given"_a = given);
        },
    .need_two_files =
        [](std::size_t given) {
            // The given count is printed as is, for example (1) gives "give the two files to
            // compare (1 given)".
            return fmt::format("give the two files to compare ({given} given)", "given"_a = given);
        },
    .need_two_folders =
        [](std::size_t given) {
            // This is the folder counterpart of need_two_files, with the same count formatting.
            return fmt::format("give the two folders to compare ({given} given)", "given"_a = given);
        },
    .stdin_one_side_only = "standard input (-) can be used for only one side",
    .stdin_not_with_folders = "standard input (-) cannot be used when comparing folders (-r)",
    .too_many_labels =
        "--label can be given at most twice (the first for the left, the second for the right)",
    .width_too_small = "--width must be 20 or more",
    .stdin_read_failed =
        [](std::string_view reason) {
            // The reason is inserted unchanged after the colon.
            return fmt::format("could not read standard input: {reason}", "reason"_a = reason);
        },
    .is_a_folder =
        [](std::string_view path) {
            // The path is inserted as given, and the text points the user to -r.
            return fmt::format("{path} is a folder. Add -r to compare folders", "path"_a = path);
        },
    .file_not_found = "the file does not exist",
    .permission_denied = "permission denied",
    .file_cut_short = "the file was cut short while it was being compared",
    .strict_difference =
        [](std::string_view text) { return fmt::format("Difference: {text}", "text"_a = text); },
    .left_label = "Left",
    .right_label = "Right",
    .stat_side =
        [](std::string_view label, std::string_view name, std::string_view encoding,
           std::string_view line_ending, std::size_t lines, bool final_newline) {
            // The result is a whole line ending in "\n". The final-newline clause is empty when
            // final_newline is true. The line word comes from plural, given the count and both
            // forms.
            return fmt::format("{label}: {name} ({encoding}, {line_ending}, {lines} {lines_word}{clause})\n",
                               "label"_a = label, "name"_a = name, "encoding"_a = encoding,
                               "line_ending"_a = line_ending, "lines"_a = lines,
                               "clause"_a = final_newline ? "" : ", no newline at end of file",
                               "lines_word"_a = plural(lines, "line", "lines"));
        },
    .stat_summary =
        [](std::size_t hunks, std::size_t changed, std::size_t removed, std::size_t added) {
            // Each of the four counts gets its own word from plural, and the text ends in "\n".
            // The named arguments may be listed in any order because they bind by name.
            return fmt::format(
                "{hunks} {hunks_word}: {changed} {changed_word} changed, {removed} {removed_word} removed, {added} {added_word} added\n",
                "hunks"_a = hunks, "changed"_a = changed, "removed"_a = removed, "added"_a = added,
                "hunks_word"_a = plural(hunks, "difference", "differences"),
                "changed_word"_a = plural(changed, "line", "lines"),
                "removed_word"_a = plural(removed, "line", "lines"),
                "added_word"_a = plural(added, "line", "lines"));
        },
    .no_differences_cli = "No differences",
    .no_differences_but =
        [](std::string_view list) {
            // The list is inserted inside the parentheses unchanged.
            return fmt::format("No differences (but these differ: {list})", "list"_a = list);
        },
    .other_differences_cli =
        [](std::string_view list) { return fmt::format("Other differences: {list}", "list"_a = list); },
    .binary_files_differ =
        [](std::string_view left, std::string_view right) {
            // Both file names are inserted unchanged.
            return fmt::format("Binary files {left} and {right} differ", "left"_a = left, "right"_a = right);
        },
    .binary_first_difference_cli =
        [](std::string_view hex_offset, std::uint64_t offset, std::string_view amount, std::size_t ranges) {
            // Unlike the GUI text, the decimal offset is a uint64_t printed by fmt without
            // grouping, while the amount is a preformatted string. The range word comes from
            // plural.
            return fmt::format(
                "Differs from byte 0x{hex_offset} ({offset}). Different bytes: {amount} ({ranges} {ranges_word})",
                "hex_offset"_a = hex_offset, "offset"_a = offset, "amount"_a = amount, "ranges"_a = ranges,
                "ranges_word"_a = plural(ranges, "range", "ranges"));
        },
    .only_right =
        [](std::string_view name) { return fmt::format("Only on the right: {name}", "name"_a = name); },
    .only_left =
        [](std::string_view name) { return fmt::format("Only on the left: {name}", "name"_a = name); },
    .kind_folder = "folder",
    .kind_file = "file",
    .type_differs =
        [](std::string_view name, std::string_view left_kind, std::string_view right_kind) {
            // Both kinds are inserted as given, for example kind_folder and kind_file give "(left:
            // folder, right: file)".
            return fmt::format("Type differs: {name} (left: {left_kind}, right: {right_kind})",
                               "name"_a = name, "left_kind"_a = left_kind, "right_kind"_a = right_kind);
        },
    .cannot_compare =
        [](std::string_view name, std::string_view reason) {
            // The reason is placed in parentheses after the name, unchanged.
            return fmt::format("Cannot compare: {name} ({reason})", "name"_a = name, "reason"_a = reason);
        },
    .folder_total =
        [](std::size_t changed, std::size_t added, std::size_t removed, std::size_t other, std::size_t same) {
            // This takes changed, added, removed, while line_counts takes changed, removed, added.
            // Callers must keep each function's own parameter order.
            return fmt::format(
                "Total: {changed} changed, {added} added, {removed} removed, {other} other ({same} same)",
                "changed"_a = changed, "added"_a = added, "removed"_a = removed, "other"_a = other,
                "same"_a = same);
        },
    .folder_no_differences =
        [](std::size_t same) {
            // Only same == 1 gives "file", so (0) reads "No differences (0 files)".
            return same == 1 ? fmt::format("No differences ({same} file)", "same"_a = same)
                             : fmt::format("No differences ({same} files)", "same"_a = same);
        },
    .line_counts =
        [](std::size_t changed, std::size_t removed, std::size_t added) {
            // Unlike stat_summary, this returns no trailing newline, and its parameter order is
            // changed, removed, added.
            return fmt::format(
                "{changed} {changed_word} changed, {removed} {removed_word} removed, {added} {added_word} added",
                "changed"_a = changed, "removed"_a = removed, "added"_a = added,
                "changed_word"_a = plural(changed, "line", "lines"),
                "removed_word"_a = plural(removed, "line", "lines"),
                "added_word"_a = plural(added, "line", "lines"));
        },
    .changed_entry =
        [](std::string_view name, std::string_view detail) {
            // The detail is inserted unchanged inside the parentheses after the name.
            return fmt::format("Changed: {name} ({detail})", "name"_a = name, "detail"_a = detail);
        },
    .changed_binary_entry =
        [](std::string_view name, std::string_view amount) {
            // The amount is a preformatted string, inserted after "different bytes:".
            return fmt::format("Changed: {name} (binary; different bytes: {amount})", "name"_a = name,
                               "amount"_a = amount);
        },
    .unmerged_file =
        [](std::string_view path) { return fmt::format("* Unmerged file: {path}", "path"_a = path); },
};

} // namespace tavlo::catalog
