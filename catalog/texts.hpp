#pragma once

// The per-language text records of both programs. Each record is a constant: text fields are static
// UTF-8 strings, formatter fields are plain functions that build a new string from their arguments.
//
// Argument kinds: a std::string_view is inserted as it is; counts (std::size_t) and byte offsets
// (std::uint64_t) are written in plain decimal digits. Callers that want grouped or hexadecimal numbers
// build that text themselves and pass it as a string.
//
// In English, Dutch and Portuguese a counted word is singular exactly when its own count is 1.

#include "catalog/lang.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavlo::catalog {

// Texts of the windowed program (the command-line program borrows a few of them).
struct GuiTexts {
    std::string_view choose_left_file;
    std::string_view choose_right_file;
    std::string_view choose_left_folder;
    std::string_view choose_right_folder;
    std::string_view open_left_file;
    std::string_view open_right_file;
    std::string_view open_left_folder;
    std::string_view open_right_folder;
    std::string_view exclude_placeholder;
    std::string (*could_not_read_file)(std::string_view name, std::string_view reason);
    std::string_view opened_as_binary;
    std::string_view clipboard_name;
    std::string_view clipboard_read_failed;
    std::string_view sample_left_name;
    std::string_view sample_right_name;
    std::string (*opened_from_folder)(std::string_view name);
    std::string_view tab_text;
    std::string_view tab_binary;
    std::string_view tab_folder;
    std::string_view swap_label;
    std::string_view swap_tooltip;
    std::string_view prev_label;
    std::string_view prev_tooltip;
    std::string_view next_label;
    std::string_view next_tooltip;
    std::string_view collapse_label;
    std::string (*collapse_tooltip)(std::size_t context);
    std::string_view refresh_label;
    std::string_view refresh_tooltip;
    std::string_view only_label;
    std::string_view only_tooltip;
    std::string_view ignore_ws_label;
    std::string_view ignore_ws_tooltip;
    std::string_view ignore_case_label;
    std::string_view ignore_case_tooltip;
    std::string_view open_label;
    std::string_view open_file_tooltip;
    std::string_view open_folder_tooltip;
    std::string_view paste_label;
    std::string_view paste_tooltip;
    std::string (*side_summary)(std::string_view encoding, std::string_view line_ending, std::size_t lines);
    std::string_view no_final_newline_suffix; // appended to side_summary; begins with a blank
    std::string_view close_tooltip;
    std::string_view exclude_label;
    std::string_view exclude_hint;
    std::string (*difference_position)(std::size_t index, std::size_t total); // index is 1-based
    std::string (*lines_changed)(std::size_t count);
    std::string (*lines_removed)(std::size_t count);
    std::string (*lines_added)(std::size_t count);
    std::string (*other_differences)(std::string_view list);
    std::string_view list_separator; // joins describe_meta_diffs texts, in both programs
    std::string_view navigation_hint;
    std::string (*binary_sizes)(std::string_view left, std::string_view right); // n_bytes texts
    std::string (*binary_different)(std::string_view amount);                   // an n_bytes text
    std::string (*binary_first_difference)(std::string_view hex_offset,
                                           std::string_view offset); // upper-case hex, decimal
    std::string_view binary_hint;
    std::string (*folder_changed_count)(std::size_t count);
    std::string (*folder_added_count)(std::size_t count);
    std::string (*folder_removed_count)(std::size_t count);
    std::string (*folder_other_count)(std::size_t count);
    std::string (*folder_same_count)(std::size_t count);
    std::string_view folder_open_hint;
    std::string_view folder_mode_hint;
    std::string_view try_sample;
    std::string_view text_empty_title;
    std::string_view text_empty_hint;
    std::string_view no_differences;
    std::string_view no_differences_ignored;
    std::string (*however_these_differ)(std::string_view list); // begins with a blank
    std::string (*besides_lines_these_differ)(std::string_view list);
    std::string_view binary_empty_title;
    std::string_view binary_empty_hint;
    std::string_view binary_identical;
    std::string (*binary_sizes_differ)(std::string_view left, std::string_view right); // n_bytes texts
    std::string_view folder_empty_title;
    std::string_view folder_empty_hint;
    std::string_view comparing;
    std::string_view folders_identical;
    std::string (*binary_entry_name)(std::string_view name);
    std::string (*folded_lines)(std::size_t count);
    std::string_view status_same;
    std::string_view status_changed;
    std::string_view status_added;
    std::string_view status_removed;
    std::string_view status_type_differs;
    std::string_view status_error;
    std::string (*left_not_folder)(std::string_view path);
    std::string (*right_not_folder)(std::string_view path);
    std::string (*could_not_read_entry)(std::string_view name, std::string_view reason);
    std::string (*meta_encoding)(std::string_view left, std::string_view right);
    std::string (*meta_line_endings)(std::string_view left, std::string_view right);
    std::string (*meta_final_newline)(std::string_view left, std::string_view right);
    std::string_view yes;
    std::string_view no;
    std::string_view utf8_bom_name;
    std::string_view mixed_line_endings;
    std::string (*n_bytes)(std::uint64_t count); // grouped digits and unit
};

// Texts of the command-line program, and the usage texts of both programs.
struct CliTexts {
    std::string_view usage_cli; // ends with the heading of the examples, which tavlo-cli appends
    std::string_view usage_app; // every line, the last included, ends with a line break
    std::string (*see_help)(std::string_view program);
    std::string (*option_requires_number)(std::string_view option);
    std::string (*option_not_a_number)(std::string_view option, std::string_view value);
    std::string (*option_requires_value)(std::string_view option);
    std::string (*bad_color)(std::string_view given);
    std::string_view none_given;
    std::string (*bad_lang)(std::string_view given);
    std::string (*unknown_option)(std::string_view option);
    std::string (*git_external_arg_count)(std::size_t given);
    std::string (*need_two_files)(std::size_t given);
    std::string (*need_two_folders)(std::size_t given);
    std::string_view stdin_one_side_only;
    std::string_view stdin_not_with_folders;
    std::string_view too_many_labels;
    std::string_view width_too_small;
    std::string (*stdin_read_failed)(std::string_view reason);
    std::string (*is_a_folder)(std::string_view path);
    std::string_view file_not_found;
    std::string_view permission_denied;
    std::string_view file_cut_short; // a reason: the file lost bytes while it was being compared
    std::string (*strict_difference)(std::string_view text); // text: one describe_meta_diffs text
    std::string_view left_label;
    std::string_view right_label;
    // Ends with a line break; the clause on a missing final line break only when final_newline is false.
    std::string (*stat_side)(std::string_view label, std::string_view name, std::string_view encoding,
                             std::string_view line_ending, std::size_t lines, bool final_newline);
    // Ends with a line break.
    std::string (*stat_summary)(std::size_t hunks, std::size_t changed, std::size_t removed,
                                std::size_t added);
    std::string_view no_differences_cli;
    std::string (*no_differences_but)(std::string_view list);
    std::string (*other_differences_cli)(std::string_view list);
    std::string (*binary_files_differ)(std::string_view left, std::string_view right);
    // hex_offset in upper-case hex digits, amount an n_bytes text.
    std::string (*binary_first_difference_cli)(std::string_view hex_offset, std::uint64_t offset,
                                               std::string_view amount, std::size_t ranges);
    std::string (*only_right)(std::string_view name);
    std::string (*only_left)(std::string_view name);
    std::string_view kind_folder;
    std::string_view kind_file;
    std::string (*type_differs)(std::string_view name, std::string_view left_kind,
                                std::string_view right_kind);
    std::string (*cannot_compare)(std::string_view name, std::string_view reason);
    std::string (*folder_total)(std::size_t changed, std::size_t added, std::size_t removed,
                                std::size_t other, std::size_t same);
    std::string (*folder_no_differences)(std::size_t same);
    std::string (*line_counts)(std::size_t changed, std::size_t removed, std::size_t added);
    std::string (*changed_entry)(std::string_view name, std::string_view detail);
    std::string (*changed_binary_entry)(std::string_view name,
                                        std::string_view amount); // amount: an n_bytes text
    std::string (*unmerged_file)(std::string_view path);
};

// Plain lookups of the constant record of a language; they cannot fail.
const GuiTexts& gui_texts(Lang lang);
const CliTexts& cli_texts(Lang lang);

// n in decimal with `sep` between groups of three digits from the right: 1234567 -> "1,234,567".
std::string group_digits(std::uint64_t n, char sep);

// The byte-count text of a language: grouped digits and the unit ("1,000 bytes", "1.000 bytes",
// "1,000바이트"). The same as gui_texts(lang).n_bytes(count).
std::string n_bytes(Lang lang, std::uint64_t count);

} // namespace tavlo::catalog
