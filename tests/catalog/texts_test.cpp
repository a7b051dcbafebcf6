/*
 * Tests the per-language GUI and CLI text records in the catalog. Every formatter is called in
 * every language with distinctive arguments, and each argument must appear exactly once with no
 * unexpanded brace left behind. Further cases pin down that values are inserted verbatim, that
 * argument order can differ per language, that plurals switch only at exactly one, and how digit
 * grouping and byte counts look. They also check which texts are shared or start with a blank,
 * that records are looked up in all_langs order, and the exact line structure of both usage texts.
 */
#include "catalog/texts.hpp"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace tavlo::catalog {
namespace {

// lang_code is streamed and compared as a view elsewhere; copying it into a std::string lets it be
// concatenated into SCOPED_TRACE messages.
std::string lang_name(Lang l) {
    return std::string(lang_code(l));
}

// The next search starts one byte after the last hit, so overlapping hits are counted: "aa" occurs
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// One row per formatter. field only labels failures, call renders the text in a given language,
// and arguments lists the substrings expected in the output.
struct FormatterCase {
    const char* field;
    std::function<std::string(Lang)> call;
    std::vector<std::string> arguments; // each must show up exactly once
};

// Every formatter of both records, called with arguments that cannot occur in any text by chance.
const std::vector<FormatterCase> formatter_cases = {
    {"could_not_read_file",
     [](Lang l) { return gui_texts(l).could_not_read_file("<name>", "<reason>"); },
     {"<name>", "<reason>"}},
    {"opened_from_folder", [](Lang l) { return gui_texts(l).opened_from_folder("<name>"); }, {"<name>"}},
    {"collapse_tooltip", [](Lang l) { return gui_texts(l).collapse_tooltip(7001); }, {"7001"}},
    {"side_summary",
     [](Lang l) { return gui_texts(l).side_summary("<encoding>", "<line_ending>", 7102); },
     {"<encoding>", "<line_ending>", "7102"}},
    {"difference_position",
     [](Lang l) { return gui_texts(l).difference_position(7203, 7304); },
     {"7203", "7304"}},
    {"lines_changed", [](Lang l) { return gui_texts(l).lines_changed(7405); }, {"7405"}},
    {"lines_removed", [](Lang l) { return gui_texts(l).lines_removed(7506); }, {"7506"}},
    {"lines_added", [](Lang l) { return gui_texts(l).lines_added(7607); }, {"7607"}},
    {"other_differences", [](Lang l) { return gui_texts(l).other_differences("<list>"); }, {"<list>"}},
    {"binary_sizes",
     [](Lang l) { return gui_texts(l).binary_sizes("<left>", "<right>"); },
     {"<left>", "<right>"}},
    {"binary_different", [](Lang l) { return gui_texts(l).binary_different("<amount>"); }, {"<amount>"}},
    {"binary_first_difference",
     [](Lang l) { return gui_texts(l).binary_first_difference("<hex_offset>", "<offset>"); },
     {"<hex_offset>", "<offset>"}},
    {"folder_changed_count", [](Lang l) { return gui_texts(l).folder_changed_count(7708); }, {"7708"}},
    {"folder_added_count", [](Lang l) { return gui_texts(l).folder_added_count(7809); }, {"7809"}},
    {"folder_removed_count", [](Lang l) { return gui_texts(l).folder_removed_count(7910); }, {"7910"}},
    {"folder_other_count", [](Lang l) { return gui_texts(l).folder_other_count(8011); }, {"8011"}},
    {"folder_same_count", [](Lang l) { return gui_texts(l).folder_same_count(8112); }, {"8112"}},
    {"however_these_differ", [](Lang l) { return gui_texts(l).however_these_differ("<list>"); }, {"<list>"}},
    {"besides_lines_these_differ",
     [](Lang l) { return gui_texts(l).besides_lines_these_differ("<list>"); },
     {"<list>"}},
    {"binary_sizes_differ",
     [](Lang l) { return gui_texts(l).binary_sizes_differ("<left>", "<right>"); },
     {"<left>", "<right>"}},
    {"binary_entry_name", [](Lang l) { return gui_texts(l).binary_entry_name("<name>"); }, {"<name>"}},
    {"folded_lines", [](Lang l) { return gui_texts(l).folded_lines(8213); }, {"8213"}},
    {"left_not_folder", [](Lang l) { return gui_texts(l).left_not_folder("<path>"); }, {"<path>"}},
    {"right_not_folder", [](Lang l) { return gui_texts(l).right_not_folder("<path>"); }, {"<path>"}},
    {"could_not_read_entry",
     [](Lang l) { return gui_texts(l).could_not_read_entry("<name>", "<reason>"); },
     {"<name>", "<reason>"}},
    {"meta_encoding",
     [](Lang l) { return gui_texts(l).meta_encoding("<left>", "<right>"); },
     {"<left>", "<right>"}},
    {"meta_line_endings",
     [](Lang l) { return gui_texts(l).meta_line_endings("<left>", "<right>"); },
     {"<left>", "<right>"}},
    {"meta_final_newline",
     [](Lang l) { return gui_texts(l).meta_final_newline("<left>", "<right>"); },
     {"<left>", "<right>"}},
    {"n_bytes", [](Lang l) { return gui_texts(l).n_bytes(77); }, {"77"}},
    {"see_help", [](Lang l) { return cli_texts(l).see_help("<program>"); }, {"<program>"}},
    {"option_requires_number",
     [](Lang l) { return cli_texts(l).option_requires_number("<option>"); },
     {"<option>"}},
    {"option_not_a_number",
     [](Lang l) { return cli_texts(l).option_not_a_number("<option>", "<value>"); },
     {"<option>", "<value>"}},
    {"option_requires_value",
     [](Lang l) { return cli_texts(l).option_requires_value("<option>"); },
     {"<option>"}},
    {"bad_color", [](Lang l) { return cli_texts(l).bad_color("<given>"); }, {"<given>"}},
    {"bad_lang", [](Lang l) { return cli_texts(l).bad_lang("<given>"); }, {"<given>"}},
    {"unknown_option", [](Lang l) { return cli_texts(l).unknown_option("<option>"); }, {"<option>"}},
    {"git_external_arg_count", [](Lang l) { return cli_texts(l).git_external_arg_count(7001); }, {"7001"}},
    {"need_two_files", [](Lang l) { return cli_texts(l).need_two_files(7102); }, {"7102"}},
    {"need_two_folders", [](Lang l) { return cli_texts(l).need_two_folders(7203); }, {"7203"}},
    {"stdin_read_failed", [](Lang l) { return cli_texts(l).stdin_read_failed("<reason>"); }, {"<reason>"}},
    {"is_a_folder", [](Lang l) { return cli_texts(l).is_a_folder("<path>"); }, {"<path>"}},
    {"strict_difference", [](Lang l) { return cli_texts(l).strict_difference("<text>"); }, {"<text>"}},
    {"stat_side",
     [](Lang l) {
         // The final false asks for the no-final-newline clause. The flag has no text of its own,
         // so it is not among the expected arguments.
         return cli_texts(l).stat_side("<label>", "<name>", "<encoding>", "<line_ending>", 7304, false);
     },
     {"<label>", "<name>", "<encoding>", "<line_ending>", "7304"}},
    {"stat_summary",
     [](Lang l) { return cli_texts(l).stat_summary(7405, 7506, 7607, 7708); },
     {"7405", "7506", "7607", "7708"}},
    {"no_differences_but", [](Lang l) { return cli_texts(l).no_differences_but("<list>"); }, {"<list>"}},
    {"other_differences_cli",
     [](Lang l) { return cli_texts(l).other_differences_cli("<list>"); },
     {"<list>"}},
    {"binary_files_differ",
     [](Lang l) { return cli_texts(l).binary_files_differ("<left>", "<right>"); },
     {"<left>", "<right>"}},
    {"binary_first_difference_cli",
     [](Lang l) {
         // The offset is above 32 bits, and it must appear as the exact digit string
         // "9876543210123". The decimal offset is therefore printed whole, without digit grouping.
         return cli_texts(l).binary_first_difference_cli("<hex_offset>", 9876543210123, "<amount>", 7809);
     },
     {"<hex_offset>", "9876543210123", "<amount>", "7809"}},
    {"only_right", [](Lang l) { return cli_texts(l).only_right("<name>"); }, {"<name>"}},
    {"only_left", [](Lang l) { return cli_texts(l).only_left("<name>"); }, {"<name>"}},
    {"type_differs",
     [](Lang l) { return cli_texts(l).type_differs("<name>", "<left_kind>", "<right_kind>"); },
     {"<name>", "<left_kind>", "<right_kind>"}},
    {"cannot_compare",
     [](Lang l) { return cli_texts(l).cannot_compare("<name>", "<reason>"); },
     {"<name>", "<reason>"}},
    {"folder_total",
     [](Lang l) { return cli_texts(l).folder_total(7910, 8011, 8112, 8213, 8314); },
     {"7910", "8011", "8112", "8213", "8314"}},
    {"folder_no_differences", [](Lang l) { return cli_texts(l).folder_no_differences(8415); }, {"8415"}},
    {"line_counts",
     [](Lang l) { return cli_texts(l).line_counts(8516, 8617, 8718); },
     {"8516", "8617", "8718"}},
    {"changed_entry",
     [](Lang l) { return cli_texts(l).changed_entry("<name>", "<detail>"); },
     {"<name>", "<detail>"}},
    {"changed_binary_entry",
     [](Lang l) { return cli_texts(l).changed_binary_entry("<name>", "<amount>"); },
     {"<name>", "<amount>"}},
    {"unmerged_file", [](Lang l) { return cli_texts(l).unmerged_file("<path>"); }, {"<path>"}},
};

// For every language and every formatter, each argument must occur once, so a dropped or
// duplicated placeholder fails. Any '{' or '}' in the output also fails, which means no record
// text may contain a literal brace.
TEST(Formatters, EveryArgumentAppearsOnceAndNoPlaceholderIsLeft) {
    for (Lang l : all_langs) {
        for (const FormatterCase& c : formatter_cases) {
            SCOPED_TRACE(lang_name(l) + " " + c.field);
            const std::string out = c.call(l);
            for (const std::string& arg : c.arguments)
                EXPECT_EQ(occurrences(out, arg), 1u) << out;
            EXPECT_EQ(out.find('{'), std::string::npos) << out;
            EXPECT_EQ(out.find('}'), std::string::npos) << out;
        }
    }
}

// The arguments here contain braces on purpose, so this check is kept apart from the brace check
// above.
TEST(Formatters, TextArgumentsAreInsertedVerbatim) {
    // A value that looks like a placeholder must not be expanded again.
    EXPECT_EQ(gui_texts(Lang::en).could_not_read_file("{name}", "{}%s"), "Could not read {name}: {}%s");
    EXPECT_EQ(cli_texts(Lang::ko).unknown_option("{x}"), "알 수 없는 옵션입니다: {x}");
}

// Positions are compared with find: for Korean "차이 10개 중 3번째", "10" comes before '3'.
TEST(Formatters, ArgumentOrderFollowsEachLanguage) {
    // difference_position takes (index, total); Korean names the total first.
    for (Lang l : all_langs) {
        SCOPED_TRACE(lang_name(l));
        const std::string pos = gui_texts(l).difference_position(3, 10);
        if (l == Lang::ko)
            EXPECT_LT(pos.find("10"), pos.find('3')) << pos;
        else
            EXPECT_LT(pos.find('3'), pos.find("10")) << pos;
    }
    EXPECT_EQ(gui_texts(Lang::ko).difference_position(3, 10), "차이 10개 중 3번째");
    // option_not_a_number takes (option, value); English, Dutch and Portuguese name the value first.
    for (Lang l : all_langs) {
        SCOPED_TRACE(lang_name(l));
        const std::string msg = cli_texts(l).option_not_a_number("--width", "abc");
        // The other three languages, ja, zh_cn and ko, name the option first.
        const bool value_first = l == Lang::en || l == Lang::nl || l == Lang::pt_br;
        EXPECT_EQ(msg.find("abc") < msg.find("--width"), value_first) << msg;
    }
    EXPECT_EQ(cli_texts(Lang::en).option_not_a_number("--width", "abc"),
              "the value 'abc' of --width is not a number");
    EXPECT_EQ(cli_texts(Lang::ja).option_not_a_number("--width", "abc"),
              "--width の値 'abc' が数ではありません");
}

// One expected rendering of lines_changed for a language and a count.
struct PluralCase {
    Lang lang;
    std::size_t count;
    const char* expected;
};

// In en, nl and pt_br only a count of exactly 1 is singular, and 0 takes the plural. Japanese uses
// one form for every count.
TEST(Plurals, SingularExactlyAtOne) {
    const PluralCase cases[] = {
        {Lang::en, 0, "0 lines changed"},
        {Lang::en, 1, "1 line changed"},
        {Lang::en, 2, "2 lines changed"},
        {Lang::nl, 0, "0 regels gewijzigd"},
        {Lang::nl, 1, "1 regel gewijzigd"},
        {Lang::pt_br, 1, "1 linha alterada"},
        {Lang::pt_br, 2, "2 linhas alteradas"},
        {Lang::ja, 0, "変更 0 行"},
        {Lang::ja, 1, "変更 1 行"},
        {Lang::ja, 2, "変更 2 行"},
    };
    for (const PluralCase& c : cases) {
        SCOPED_TRACE(lang_name(c.lang) + " " + std::to_string(c.count));
        EXPECT_EQ(gui_texts(c.lang).lines_changed(c.count), c.expected);
    }
    // The same rule is checked for other counted phrases, including folded_lines, side_summary and
    // folder_no_differences.
    const GuiTexts& en = gui_texts(Lang::en);
    EXPECT_EQ(en.lines_removed(1), "1 line removed");
    EXPECT_EQ(en.lines_added(0), "0 lines added");
    EXPECT_EQ(en.folded_lines(1), "⋯ 1 unchanged line ⋯");
    EXPECT_EQ(en.folded_lines(12), "⋯ 12 unchanged lines ⋯");
    EXPECT_EQ(en.side_summary("UTF-8", "LF", 1), "UTF-8 · LF · 1 line");
    EXPECT_EQ(en.side_summary("UTF-8", "LF", 0), "UTF-8 · LF · 0 lines");
    EXPECT_EQ(cli_texts(Lang::en).folder_no_differences(1), "No differences (1 file)");
    EXPECT_EQ(cli_texts(Lang::nl).folder_no_differences(2), "Geen verschillen (2 bestanden)");
}

// Each number picks its own word form: stat_summary(1, 2, 1, 0) gives "1 difference" but "2 lines
// changed". In binary_first_difference_cli the last number counts ranges, while the byte amount
// arrives already formatted as text.
TEST(Plurals, EachCountedWordFollowsItsOwnCount) {
    const CliTexts& en = cli_texts(Lang::en);
    EXPECT_EQ(en.stat_summary(1, 2, 1, 0), "1 difference: 2 lines changed, 1 line removed, 0 lines added\n");
    EXPECT_EQ(en.stat_summary(2, 1, 1, 1), "2 differences: 1 line changed, 1 line removed, 1 line added\n");
    EXPECT_EQ(en.line_counts(1, 0, 1), "1 line changed, 0 lines removed, 1 line added");
    EXPECT_EQ(cli_texts(Lang::pt_br).stat_summary(1, 0, 1, 2),
              "1 diferença: 0 linhas alteradas, 1 linha removida, 2 linhas adicionadas\n");
    EXPECT_EQ(cli_texts(Lang::nl).line_counts(0, 1, 2),
              "0 regels gewijzigd, 1 regel verwijderd, 2 regels toegevoegd");
    EXPECT_EQ(en.binary_first_difference_cli("1F", 31, "5 bytes", 1),
              "Differs from byte 0x1F (31). Different bytes: 5 bytes (1 range)");
    EXPECT_EQ(cli_texts(Lang::pt_br).binary_first_difference_cli("0", 0, "1 byte", 2),
              "Diferente a partir do byte 0x0 (0). Bytes diferentes: 1 byte (2 trechos)");
    EXPECT_EQ(cli_texts(Lang::zh_cn).stat_summary(1, 1, 1, 1), "1 处差异：更改 1 行、删除 1 行、添加 1 行\n");
}

// The final flag tells whether the text ends with a newline, and false appends the "no newline at
// end of file" clause. The singular still follows the count, as in "1 line".
TEST(StatSide, ClauseOnlyWithoutFinalNewline) {
    const CliTexts& en = cli_texts(Lang::en);
    EXPECT_EQ(en.stat_side("Left", "a.txt", "UTF-8", "LF", 3, true), "Left: a.txt (UTF-8, LF, 3 lines)\n");
    EXPECT_EQ(en.stat_side("Left", "a.txt", "UTF-8", "LF", 1, true), "Left: a.txt (UTF-8, LF, 1 line)\n");
    EXPECT_EQ(en.stat_side("Right", "b", "UTF-8", "CRLF", 1, false),
              "Right: b (UTF-8, CRLF, 1 line, no newline at end of file)\n");
    EXPECT_EQ(en.stat_side("Right", "b", "UTF-8", "CRLF", 0, false),
              "Right: b (UTF-8, CRLF, 0 lines, no newline at end of file)\n");
    EXPECT_EQ(cli_texts(Lang::ja).stat_side("左", "a", "UTF-8", "LF", 2, false),
              "左: a (UTF-8・LF・2 行・末尾の改行なし)\n");
    EXPECT_EQ(cli_texts(Lang::zh_cn).stat_side("左", "a", "UTF-8", "LF", 2, true),
              "左：a（UTF-8、LF、2 行）\n");
    // For every language, the clause must make the output longer, and both forms must end in a
    // line break.
    for (Lang l : all_langs) {
        SCOPED_TRACE(lang_name(l));
        const CliTexts& t = cli_texts(l);
        const std::string with = t.stat_side("L", "n", "E", "R", 5, true);
        const std::string without = t.stat_side("L", "n", "E", "R", 5, false);
        EXPECT_GT(without.size(), with.size());
        EXPECT_EQ(with.back(), '\n');
        EXPECT_EQ(without.back(), '\n');
    }
}

// Digits are grouped in threes from the right using the given separator. 999 stays ungrouped, 1000
// gets one separator, and the 20-digit maximum of uint64 gets six.
TEST(GroupDigits, GroupsOfThreeFromTheRight) {
    const struct {
        std::uint64_t n;
        char sep;
        const char* expected;
    } cases[] = {
        {0, ',', "0"},
        {7, ',', "7"},
        {100, ',', "100"},
        {999, ',', "999"},
        {1000, ',', "1,000"},
        {12345, '.', "12.345"},
        {123456, ',', "123,456"},
        {1234567, ',', "1,234,567"},
        {std::numeric_limits<std::uint64_t>::max(), ',', "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(group_digits(c.n, c.sep), c.expected) << c.n;
}

// The free n_bytes and the record's n_bytes must agree. nl and pt_br group with '.' and the others
// with ','. Korean puts no blank before its unit, and ja, zh_cn and ko do not change the unit for
// a count of 1.
TEST(NBytes, SeparatorAndUnitPerLanguage) {
    const struct {
        Lang lang;
        std::uint64_t count;
        const char* expected;
    } cases[] = {
        {Lang::en, 0, "0 bytes"},
        {Lang::en, 1, "1 byte"},
        {Lang::en, 1000, "1,000 bytes"},
        {Lang::nl, 1, "1 byte"},
        {Lang::nl, 1000, "1.000 bytes"},
        {Lang::pt_br, 2, "2 bytes"},
        {Lang::pt_br, 1234567, "1.234.567 bytes"},
        {Lang::ja, 1, "1 バイト"},
        {Lang::ja, 1000, "1,000 バイト"},
        {Lang::zh_cn, 1000, "1,000 字节"},
        {Lang::ko, 1, "1바이트"},
        {Lang::ko, 1000, "1,000바이트"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(lang_name(c.lang) + " " + std::to_string(c.count));
        EXPECT_EQ(n_bytes(c.lang, c.count), c.expected);
        EXPECT_EQ(gui_texts(c.lang).n_bytes(c.count), c.expected);
    }
}

// could_not_read_entry reuses could_not_read_file, and other_differences_cli matches
// other_differences. however_these_differ and no_final_newline_suffix start with a blank because
// they are appended straight after another text, and stat_summary ends with its own line break.
TEST(Records, SharedContentAndLeadingBlanks) {
    for (Lang l : all_langs) {
        SCOPED_TRACE(lang_name(l));
        const GuiTexts& g = gui_texts(l);
        const CliTexts& c = cli_texts(l);
        EXPECT_EQ(g.could_not_read_file("a", "b"), g.could_not_read_entry("a", "b"));
        EXPECT_EQ(g.other_differences("x"), c.other_differences_cli("x"));
        // These are appended directly to another text.
        EXPECT_EQ(g.however_these_differ("x").front(), ' ');
        EXPECT_EQ(g.no_final_newline_suffix.front(), ' ');
        EXPECT_EQ(c.stat_summary(1, 2, 3, 4).back(), '\n');
    }
    EXPECT_EQ(gui_texts(Lang::ja).side_summary("UTF-8", "LF", 1), "UTF-8 · LF · 1 行");
    // Japanese and Chinese happen to share this text.
    EXPECT_EQ(gui_texts(Lang::zh_cn).side_summary("UTF-8", "LF", 7),
              gui_texts(Lang::ja).side_summary("UTF-8", "LF", 7));
    // Two blanks before the bracket, except for the full-width bracket in Chinese.
    EXPECT_EQ(gui_texts(Lang::en).binary_entry_name("a.bin"), "a.bin  (binary)");
    EXPECT_EQ(gui_texts(Lang::ja).binary_entry_name("a.bin"), "a.bin  (バイナリ)");
    EXPECT_EQ(gui_texts(Lang::zh_cn).binary_entry_name("a.bin"), "a.bin（二进制）");
    // The suffix wraps the list in a sentence that ends with a period.
    EXPECT_EQ(gui_texts(Lang::en).however_these_differ("encoding (UTF-8 → UTF-16 LE)"),
              " However, these differ: encoding (UTF-8 → UTF-16 LE).");
}

// A record is found by its position in all_langs, so these tab names must stay in that order.
TEST(Records, LookupFollowsLangOrder) {
    const char* tabs[] = {"テキスト", "Text", "Tekst", "Texto", "文本", "텍스트"};
    for (std::size_t i = 0; i < lang_count; ++i)
        EXPECT_EQ(gui_texts(all_langs[i]).tab_text, tabs[i]);
    EXPECT_EQ(cli_texts(Lang::nl).left_label, "Links");
    EXPECT_EQ(cli_texts(Lang::zh_cn).right_label, "右");
}

// The newline counts, 45 for usage_cli and 29 for usage_app, are fixed for every language. Adding
// or removing a line in one translation therefore means doing the same in all of them.
TEST(Usage, LineStructure) {
    const char* examples_heading[] = {"例:", "Examples:", "Voorbeelden:", "Exemplos:", "示例：", "예:"};
    for (std::size_t i = 0; i < lang_count; ++i) {
        const Lang l = all_langs[i];
        SCOPED_TRACE(lang_name(l));
        const CliTexts& t = cli_texts(l);
        const std::string cli(t.usage_cli);
        const std::string app(t.usage_app);
        // tavlo-cli prints its examples right after the last line.
        const std::string tail = std::string("\n\n") + examples_heading[i] + "\n";
        // This stops the case before substr, because a shorter text would make the start position
        // wrap around and substr would throw.
        ASSERT_GE(cli.size(), tail.size());
        EXPECT_EQ(cli.substr(cli.size() - tail.size()), tail);
        EXPECT_EQ(occurrences(cli, "\n"), 45u);
        EXPECT_EQ(occurrences(app, "\n"), 29u);
        EXPECT_EQ(app.back(), '\n');
        EXPECT_EQ(app.find("\n\n\n"), std::string::npos);
        EXPECT_NE(app.find("Qt"), std::string::npos);
        EXPECT_NE(app.find("--steps \"dump; keys {F8}; dump\"\n"), std::string::npos);
    }
    const std::string en_app(cli_texts(Lang::en).usage_app);
    // The first 43 characters are the usage line plus the blank line after it.
    EXPECT_EQ(en_app.substr(0, 43), "Usage: tavlo-app [options] [left] [right]\n\n");
    EXPECT_NE(en_app.find("\nFor a text diff, use the command-line version tavlo-cli (tavlo-cli --help).\n"),
              std::string::npos);
    EXPECT_NE(en_app.find(
                  "\n  (shot is not available, because the Qt version cannot save the screen as an image)\n"),
              std::string::npos);
    const std::string en_cli(cli_texts(Lang::en).usage_cli);
    // The example continues on its own line, indented to line up with the option descriptions.
    EXPECT_NE(en_cli.find("\n                            example: git -c diff.external=\"tavlo-cli "
                          "--git-external\" diff\n"),
              std::string::npos);
}

} // namespace
} // namespace tavlo::catalog
