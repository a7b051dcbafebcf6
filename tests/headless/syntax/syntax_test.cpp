// The script's syntax: options, step lists, numbers, steps and the key notation.

#include "headless/syntax/key_sequence.hpp"
#include "headless/syntax/number.hpp"
#include "headless/syntax/options.hpp"
#include "headless/syntax/step.hpp"
#include "headless/syntax/unicode.hpp"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tavlo::headless {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// The table pins option_value's rules. A flag followed by the next word and the "--steps=value"
// form both count, and the word after the flag is taken even when it looks like another flag. The
// first occurrence beats later ones, only the exact name or the name plus '=' matches, and element
// zero is searched like any other argument.
TEST(OptionValue, FirstMatchingArgumentDecides) {
    struct Case {
        Args args;
        std::optional<std::string> value;
    };
    const std::array<Case, 9> cases{{
        {{"app", "--steps", "dump"}, "dump"},
        {{"app", "--steps=dump"}, "dump"},
        {{"app", "--steps="}, ""},
        {{"app", "--steps", "--size"}, "--size"},
        {{"app", "dump", "--steps"}, std::nullopt}, // last: absent, and nothing later is looked at
        {{"app", "--steps", "a", "--steps", "b"}, "a"},
        {{"app", "--steps=a", "--steps", "b"}, "a"},
        {{"app", "--stepsx", "a", "--steps-file", "f"}, std::nullopt},
        {{"--steps", "program-name-counts"}, "program-name-counts"},
    }};
    for (const auto& c : cases)
        EXPECT_EQ(option_value(c.args, "--steps"), c.value) << ::testing::PrintToString(c.args);
}

// split_steps cuts at every ';', so n semicolons give n+1 pieces: "" gives one empty step and ";;"
// gives three. Blanks around a piece are kept, and a newline is ordinary text inside a step.
TEST(SplitSteps, EveryPieceIsAStepAndNothingIsTrimmed) {
    const std::array<std::pair<std::string, Lines>, 6> cases{{
        {"", {""}},
        {"dump", {"dump"}},
        {"dump;", {"dump", ""}},
        {";;", {"", "", ""}},
        {" click 1 2 ;dump", {" click 1 2 ", "dump"}},
        {"type a\nb;x", {"type a\nb", "x"}},
    }};
    for (const auto& [text, steps] : cases)
        EXPECT_EQ(split_steps(text), steps) << text;
}

// A line ends at "\n", and a '\r' just before it is dropped, so "\r\n" works too. A final line
// break adds no empty line, so "" gives nothing and "\n" gives one empty line. A lone '\r' stays
// in the text, a leading byte-order mark is not stripped, and ';' means nothing at this level.
TEST(SplitStepLines, LineBreaksEndLinesAndALoneCrStays) {
    const std::array<std::pair<std::string, Lines>, 8> cases{{
        {"", {}},
        {"dump\r\ndump\r\n", {"dump", "dump"}},
        {"dump\n\n", {"dump", ""}},
        {"dump", {"dump"}},
        {"\n", {""}},
        {"a\rb\n", {"a\rb"}},
        {"a\r", {"a\r"}},
        {"\xEF\xBB\xBF"
         "dump\nkeys a;b\n",
         {"\xEF\xBB\xBF"
          "dump",
          "keys a;b"}},
    }};
    for (const auto& [text, steps] : cases)
        EXPECT_EQ(split_step_lines(text), steps) << ::testing::PrintToString(text);
}

TEST(ParseF32, StandardNotationAndTheWordsOnly) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::array<std::pair<std::string_view, float>, 16> good{{
        {"800", 800},
        {"-5", -5},
        {"+1.5", 1.5},
        {"1.", 1},
        {".25", 0.25},
        {"1e3", 1000},
        {"2E-1", 0.2f},
        {"1e+2", 100},
        {"inf", inf},
        {"-Infinity", -inf},
        {"INF", inf},
        {"1e39", inf},
        {"-1e400", -inf},
        {"1e-50", 0},
        {"0.1", 0.1f},
        {"00012", 12},
    }};
    for (const auto& [text, value] : good) {
        auto parsed = parse_f32(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
    // NaN parses in any case, and its sign bit follows a leading '-'.
    for (std::string_view text : {"nan", "NaN", "+nAn", "-nan"}) {
        auto parsed = parse_f32(text);
        ASSERT_TRUE(parsed && std::isnan(*parsed)) << text;
        EXPECT_EQ(std::signbit(*parsed), text[0] == '-') << text;
    }
    // This checks the sign bit because EXPECT_EQ cannot tell -0.0f from 0.0f.
    EXPECT_TRUE(std::signbit(*parse_f32("-0")));
    // Rejected inputs: surrounding blanks, a bare sign or point, an incomplete exponent, hex, a
    // comma decimal, a partial word, a NaN payload, doubled signs, digit separators and a
    // full-width digit.
    for (std::string_view text : {"", " 1", "1 ", ".", "-", "+", "e5", "1e", "1e+", "0x10", "1,5", "1..2",
                                  "in", "infinit", "nan(1)", "++1", "1_000", "１"})
        EXPECT_FALSE(parse_f32(text)) << text;
}

// One optional '+' and leading zeros are allowed, and values up to UINT64_MAX parse. 2^64 and
// above fail rather than wrap, as do '-', fractions and trailing text.
TEST(ParseUnsigned, OptionalPlusAndNoOverflow) {
    EXPECT_EQ(parse_unsigned("+250"), 250u);
    EXPECT_EQ(parse_unsigned("0007"), 7u);
    EXPECT_EQ(parse_unsigned("18446744073709551615"), UINT64_MAX);
    for (std::string_view text :
         {"", "+", "-1", "1.5", "18446744073709551616", "99999999999999999999", "++1", "1 ", "10ms"})
        EXPECT_FALSE(parse_unsigned(text)) << text;
    // The second argument is an inclusive upper bound: 255 passes with bound 255 and 256 fails.
    EXPECT_EQ(parse_unsigned("255", 255), 255u);
    EXPECT_FALSE(parse_unsigned("256", 255));
}

// The text is split at one 'x', 'X' or ',' and each part is trimmed of White_Space. Both numbers
// parse as floats, so zero, negative, infinite and NaN sizes are accepted.
TEST(ParseSize, SeparatorsBlanksAndTheMessage) {
    const std::array<std::pair<std::string_view, WindowSize>, 7> good{{
        {"800x600", {800, 600}},
        {"800X600", {800, 600}},
        {"800,600", {800, 600}},
        {"800, 600", {800, 600}},
        {"\u3000800\t,\u00a0600 ", {800, 600}}, // White_Space beyond ASCII is trimmed too
        {"0x0", {0, 0}},
        {"-5x10", {-5, 10}},
    }};
    for (const auto& [text, size] : good) {
        auto parsed = parse_size(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->width, size.width) << text;
        EXPECT_EQ(parsed->height, size.height) << text;
    }
    auto inf = parse_size("INFxnan");
    ASSERT_TRUE(inf);
    EXPECT_TRUE(std::isinf(inf->width) && std::isnan(inf->height));
    // Every failure reports one message that embeds the rejected text verbatim. "8 00x600" fails
    // because blanks inside a number are not trimmed.
    for (std::string_view text : {"800", "800*600", "x600", "800x", "800x600x1", "8 00x600", "--steps", ""})
        EXPECT_EQ(parse_size(text), sys::unexpected(fmt::format("--size の値が正しくありません: {}", text)));
}

// Trimming and splitting treat ideographic space, no-break space, line separator and NEL as
// blanks. Splitting collapses runs of blanks and drops the ends. The case functions return strings
// because full case mapping can change length, as 'ß' becoming "SS".
TEST(Unicode, TrimAndSplitUseTheWhiteSpaceProperty) {
    EXPECT_EQ(trim_white_space("\u3000\u00a0 \t\r\n dump \u2028\u0085"), "dump");
    EXPECT_EQ(trim_white_space("\u200b dump"), "\u200b dump"); // ZERO WIDTH SPACE is not White_Space
    EXPECT_EQ(trim_white_space(" \t "), "");
    EXPECT_EQ(split_white_space(" 1\u3000\u3000 2\t3 "), (std::vector<std::string_view>{"1", "2", "3"}));
    EXPECT_EQ(upper_case(U'ß'), "SS");
    EXPECT_EQ(upper_case(U'é'), "É");
    EXPECT_EQ(lower_case(U'İ'), "i\u0307");
    EXPECT_EQ(lower_case(U'Σ'), "σ");
    EXPECT_EQ(lower_case(U'Ａ'), "ａ");
}

using Inputs = std::vector<SimulatedInput>;
// K builds an expected named key press and T builds expected typed text.
SimulatedInput K(std::string s) {
    return SimulatedInput::key_press(std::move(s));
}
SimulatedInput T(std::string s) {
    return SimulatedInput::typed(std::move(s));
}

// '^', '%' and '+' apply ctrl, alt and shift to the next character or brace group, and the name
// always lists them as ctrl-alt-shift whatever order they were written in. With ctrl or alt the
// result is a key press, while shift alone on a character types its upper-case mapping. Shift on a
// named key like LEFT gives a press, but shift on SPACE types " ". A brace group names a key
// case-insensitively, escapes a special character, or repeats with a count, and a count of 0 gives
// nothing. A modifier with nothing after it is dropped.
TEST(KeySequence, Notation) {
    const std::array<std::pair<std::string_view, Inputs>, 37> cases{{
        {"", {}},
        {"abc", {T("a"), T("b"), T("c")}},
        {"^a", {K("ctrl-a")}},
        {"^A", {K("ctrl-a")}},
        {"+a", {T("A")}},
        {"^+a", {K("ctrl-shift-a")}},
        {"+^a", {K("ctrl-shift-a")}},
        {"%^+x", {K("ctrl-alt-shift-x")}},
        {"%{F4}", {K("alt-f4")}},
        {"+{LEFT}", {K("shift-left")}},
        {"^{SPACE}", {K("ctrl-space")}},
        {"{SPACE}", {T(" ")}},
        {"+{SPACE}", {T(" ")}},
        {"{ENTER 3}", {K("enter"), K("enter"), K("enter")}},
        {"{ENTER +2}", {K("enter"), K("enter")}},
        {"{ENTER 0}", {}},
        {"~", {K("enter")}},
        {"^~", {K("ctrl-enter")}},
        {"{~}{^}{%}{+}{{}{}}", {T("~"), T("^"), T("%"), T("+"), T("{"), T("}")}},
        {"a^", {T("a")}},
        {"^", {}},
        {"{enter}{Enter}{esc}{BKSP}{pgdn}",
         {K("enter"), K("enter"), K("escape"), K("backspace"), K("pagedown")}},
        {"{f5}{F24}{F+5}", {K("f5"), K("f24"), K("f+5")}},
        {"{F05}", {K("f05")}},
        {"{F}", {T("F")}},
        {"{F1 2}", {K("f1"), K("f1")}},
        {"{a 3}", {T("a"), T("a"), T("a")}},
        {"{é}", {T("é")}},
        {"+ß", {T("SS")}},
        {"+é", {T("É")}},
        {"^É", {K("ctrl-É")}},
        {"^ ", {K("ctrl-space")}},
        {"^-", {K("ctrl--")}},
        {"{ }", {T(" ")}},
        {"{  2}", {T(" "), T(" ")}},
        {"{DEL}{INS}{HOME}{END}", {K("delete"), K("insert"), K("home"), K("end")}},
        {"{TAB}{UP}{DOWN}{RIGHT}{PGUP}", {K("tab"), K("up"), K("down"), K("right"), K("pageup")}},
    }};
    for (const auto& [text, inputs] : cases) {
        auto parsed = parse_key_sequence(text);
        ASSERT_TRUE(parsed) << text << ": " << parsed.error();
        EXPECT_EQ(*parsed, inputs) << text;
    }
}

// An unclosed brace quotes the whole argument, but an unknown key quotes only its group. "{}"
// counts as unclosed because the character right after '{' is always part of the name, which is
// how "{}}" types '}'. Counts must fit parse_unsigned, function keys run F1 to F24, and a blank
// name or a blank with no count is unknown.
TEST(KeySequence, ErrorsNameTheArgumentOrTheGroup) {
    const std::array<std::pair<std::string_view, std::string_view>, 15> cases{{
        {"{", "} がありません: {"},
        {"a{", "} がありません: a{"},
        {"{a", "} がありません: {a"},
        {"{}", "} がありません: {}"},
        {"x{ENTER", "} がありません: x{ENTER"},
        {"{ENTER }", "知らないキーです: {ENTER }"},
        {"{ENTER -1}", "知らないキーです: {ENTER -1}"},
        {"{ENTER ++1}", "知らないキーです: {ENTER ++1}"},
        {"{ 3}", "知らないキーです: { 3}"},
        {"{F0}", "知らないキーです: {F0}"},
        {"{F25}", "知らないキーです: {F25}"},
        {"{F256}", "知らないキーです: {F256}"},
        {"{NOPE}", "知らないキーです: {NOPE}"},
        {"{ENTER 18446744073709551616}", "知らないキーです: {ENTER 18446744073709551616}"},
        {"ab{ab}", "知らないキーです: {ab}"},
    }};
    for (const auto& [text, message] : cases)
        EXPECT_EQ(parse_key_sequence(text), sys::unexpected(std::string(message))) << text;
}

// The limit applies to the total across groups. Two groups of 60000 fail although each alone fits,
// and 99999 plus one typed character reach max_key_inputs exactly. The error quotes the whole
// argument.
TEST(KeySequence, ACountBeyondTheLimitIsRefusedWithoutBuildingAnything) {
    auto huge = parse_key_sequence("{a 99999999999}");
    ASSERT_FALSE(huge);
    EXPECT_EQ(huge.error(), "キーが多すぎます (1 回の keys で送れるのは 100000 個までです): {a 99999999999}");
    EXPECT_FALSE(parse_key_sequence("{a 60000}{b 60000}"));
    auto full = parse_key_sequence("{a 99999}b");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), max_key_inputs);
}

// Blank lines and lines whose first non-blank character is '#' yield nothing. Otherwise the line
// is trimmed of White_Space, including a trailing '\r'. The name ends at the first ASCII space, so
// a tab stays in the name. The argument is everything after that one space, so extra spaces stay.
TEST(Step, CuttingAndSkipping) {
    EXPECT_FALSE(cut_step(""));
    EXPECT_FALSE(cut_step(" \t\u3000"));
    EXPECT_FALSE(cut_step("  # note"));
    EXPECT_FALSE(cut_step("#dump"));
    auto parts = cut_step(" \u3000type  a b \r");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->trimmed, "type  a b");
    EXPECT_EQ(parts->name, "type");
    EXPECT_EQ(parts->argument, " a b");
    auto tab = cut_step("click\t1 2");
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->name, "click\t1");
}

// The message of a step that fails to parse, or "" when it parses.
std::string step_error(std::string_view text) {
    // A blank or comment line parses to an empty optional, and this helper reports it as "".
    auto step = parse_step(text);
    return step ? std::string() : step.error();
}

// Pointer steps take the first two blank-separated words as floats and ignore any further words.
// Step names are case-sensitive and must match exactly. Messages quote the trimmed line, except
// theme, which quotes only its argument, and shot, which fails whatever follows it.
TEST(Step, ArgumentsAndMessages) {
    auto point = [](std::string_view text) {
        auto step = parse_step(text);
        // Both layers must hold: parsing succeeded, and the optional contains a step rather than a
        // skipped line.
        EXPECT_TRUE(step && *step) << text;
        return std::get<PointerStep>(**step);
    };
    EXPECT_EQ(point("click 100 200").x, 100);
    EXPECT_EQ(point("click   100 \t 200 extra").y, 200);
    EXPECT_EQ(point("dclick 1 2").kind, PointerStep::Kind::DoubleClick);
    EXPECT_EQ(point("rclick -1.5 1e1").x, -1.5f);
    EXPECT_TRUE(std::isinf(point("hover inf 0").x));

    const std::array<std::pair<std::string_view, std::string_view>, 14> errors{{
        {"click", "位置が正しくありません: click"},
        {" click 100 ", "位置が正しくありません: click 100"},
        {"hover 1 x", "位置が正しくありません: hover 1 x"},
        {"Click 1 2", "知らない手順です: Click 1 2"},
        {"click\t1 2", "知らない手順です: click\t1 2"},
        {"sleep", "時間が正しくありません: sleep"},
        {"sleep -1", "時間が正しくありません: sleep -1"},
        {"sleep 1.5", "時間が正しくありません: sleep 1.5"},
        {"sleep +", "時間が正しくありません: sleep +"},
        {"sleep 18446744073709551616", "時間が正しくありません: sleep 18446744073709551616"},
        {"theme Dark", "theme は light か dark です: Dark"},
        {"theme", "theme は light か dark です: "},
        {"shot", "shot は使えません (この版では画面を画像として書き出せません)"},
        {"shot a.png", "shot は使えません (この版では画面を画像として書き出せません)"},
    }};
    for (const auto& [text, message] : errors)
        EXPECT_EQ(step_error(text), message) << text;

    // Trimming of the argument depends on the step. sleep, theme, clipboard-file and hover-label
    // trim theirs. type keeps everything after the single separating space, and dump ignores its
    // argument.
    EXPECT_EQ(std::get<SleepStep>(**parse_step("sleep +250")).milliseconds, 250u);
    EXPECT_TRUE(std::get<ThemeStep>(**parse_step("theme  dark ")).dark);
    EXPECT_EQ(std::get<TypeStep>(**parse_step("type  a")).text, " a");
    EXPECT_EQ(std::get<TypeStep>(**parse_step("type")).text, "");
    EXPECT_EQ(std::get<ClipboardFileStep>(**parse_step("clipboard-file  a b.txt ")).path, "a b.txt");
    EXPECT_EQ(std::get<LabelStep>(**parse_step("hover-label  Open ")).label, "Open");
    EXPECT_FALSE(std::get<LabelStep>(**parse_step("hover-label x")).click);
    EXPECT_TRUE(std::holds_alternative<DumpStep>(**parse_step("dump anything")));
    // The key-sequence errors repeat the argument as it is.
    EXPECT_EQ(step_error("keys  {x"), "} がありません:  {x");
    // A line starting with '#' is skipped before its name is read, so even "shot" parses as
    // nothing.
    EXPECT_FALSE(*parse_step("# shot"));
}

} // namespace
} // namespace tavlo::headless
