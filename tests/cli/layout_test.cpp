// Measuring and fitting text into terminal columns, and the ranges of unified block headers.

#include "cli/report.hpp"
#include "cli/side_by_side.hpp"
#include "sys/visible_controls.hpp"

#include <gtest/gtest.h>

namespace tavlo::cli {
namespace {

using engine::Segment;

std::string fit(std::string_view text, std::size_t width) {
    const Segment whole{text, false};
    return fit_cell(std::span<const Segment>(&whole, 1), width, std::nullopt, false);
}

TEST(DisplayWidth, CountsTerminalColumns) {
    EXPECT_EQ(display_width("abc"), 3u);
    EXPECT_EQ(display_width("名前"), 4u);
    EXPECT_EQ(display_width("a\tb"), 2u);                      // a tab is expanded by the cells
    EXPECT_EQ(display_width("\x07\x7f"), 4u);                  // controls count as "^G" and "^?"
    EXPECT_EQ(display_width("\xc2\x85\xc2\x9f\xc2\xa0"), 13u); // "\u{85}", "\u{9F}", NBSP
    EXPECT_EQ(display_width("\xea\xb0\x80\xef\xbc\xa1\xf0\x9f\x98\x80"), 6u); // Hangul, fullwidth A, emoji
    EXPECT_EQ(display_width("\xe3\x80\xbf"), 1u); // U+303F lies outside the wide ranges
    EXPECT_EQ(expand_tabs("\ta\t"), "    a    ");
}

TEST(FitCell, CutsWithATildeAndPads) {
    struct Case {
        std::string_view text;
        std::size_t width;
        std::string want;
    };
    const Case cases[] = {
        {"abcd", 4, "abcd"},  // exactly the width: no tilde
        {"abcde", 4, "abc~"}, // one more: width - 1 columns and "~"
        {"ab", 4, "ab  "},
        {"ab名前", 4, "ab~ "}, // the wide character does not fit in the 3 columns left
        {"a名b", 3, "a~ "},    // a narrower character after it is not tried
        {"\tx", 4, "   ~"},    // the tab is four columns
        {"\tx", 6, "    x "},
        {"a\x07"
         "b",
         4, "a^Gb"}, // controls are shown in caret notation, two columns
        {"a\x1b"
         "b",
         3, "a~ "}, // a visible form is never split by the cut
        {"", 0, ""},
        {"abc", 0, "~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit(c.text, c.width), c.want) << c.text << " in " << c.width;
}

TEST(FitCell, ColoursChangedSegmentsAndClosesACutSegment) {
    const Segment segments[] = {{"ab", false}, {"cdef", true}, {"g", false}};
    EXPECT_EQ(fit_cell(segments, 5, "31", true), "\x1b[31mab\x1b[7mcd\x1b[27m~\x1b[0m");
    EXPECT_EQ(fit_cell(segments, 8, "31", true), "\x1b[31mab\x1b[7mcdef\x1b[27mg\x1b[0m ");
    EXPECT_EQ(fit_cell(segments, 8, std::nullopt, true), "abcdefg ");
    EXPECT_EQ(fit_cell(segments, 8, "31", false), "abcdefg ");
}

TEST(FitHeader, KeepsTheTailOfALongName) {
    EXPECT_EQ(fit_header("short.txt", 12, false), "short.txt   ");
    EXPECT_EQ(fit_header("a/long/path/name.txt", 10, false), "~/name.txt");
    EXPECT_EQ(fit_header("フォルダ/名前.txt", 9, false), "~名前.txt");
    EXPECT_EQ(fit_header("ab名前", 4, false), "~前 ");
    EXPECT_EQ(fit_header("a\nb", 6, false), "a^Jb  ");
    EXPECT_EQ(fit_header("x\x1b]0;t\x07", 7, false), "~]0;t^G"); // the tail keeps whole forms
}

TEST(ControlPictures, EveryControlButTabIsShownVisibly) {
    struct Case {
        std::string_view text;
        std::string_view shown;
    };
    const Case cases[] = {
        {"\x1b[31m", "^[[31m"},
        {"a\tb", "a\tb"}, // a tab is left to the cells, which expand it
        {"a\rb\nc", "a^Mb^Jc"},
        {std::string_view("\0\x1f\x7f", 3), "^@^_^?"},
        {"\xc2\x9b"
         "2J",
         "\\u{9B}2J"}, // C1 CSI
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\u{80}\\u{9F}\xc2\xa0"},
        {"名前\xe2\x80\xae", "名前\xe2\x80\xae"}, // not a control character
        {"a\x9b"
         "2J\xff",
         "a\xef\xbf\xbd"
         "2J\xef\xbf\xbd"}, // stray bytes, CSI among them on an 8-bit terminal
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sys::show_controls(c.text), c.shown);
        EXPECT_EQ(fit(c.text, 20), fit(c.shown, 20)) << c.shown;
    }
}

TEST(FitCell, AnEscapeSequenceInAColouredCellNeverReachesTheTerminal) {
    // An OSC title sequence cut in the middle would make the terminal swallow the rest of the output.
    const Segment segments[] = {{"ab", false}, {"\x1b]0;title\x07", true}};
    EXPECT_EQ(fit_cell(segments, 8, "32", true), "\x1b[32mab\x1b[7m^[]0;\x1b[27m~\x1b[0m");
    EXPECT_EQ(fit_cell(segments, 20, "32", true), "\x1b[32mab\x1b[7m^[]0;title^G\x1b[27m\x1b[0m      ");
}

TEST(TrimTrailingWhiteSpace, RemovesUnicodeBlanksOnly) {
    std::string s = "a b \t\xe3\x80\x80\xc2\xa0";
    trim_trailing_white_space(s);
    EXPECT_EQ(s, "a b");
    s = "x\x1b[0m  ";
    trim_trailing_white_space(s);
    EXPECT_EQ(s, "x\x1b[0m");
}

} // namespace
} // namespace tavlo::cli

namespace tavlo::cli {
namespace {

Comparison compare(engine::Lines left, engine::Lines right) {
    return Comparison{engine::compare_lines(left, right, false, false), std::nullopt};
}

TEST(DisplayBlocks, ContextWidensAndMergesHunks) {
    // Hunks at rows 1 and 3, one Same row apart.
    const Comparison c = compare({"a", "b", "c", "d", "e"}, {"a", "B", "c", "D", "e"});
    ASSERT_EQ(c.diff.hunks.size(), 2u);
    auto blocks = display_blocks(c, 0);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].start, 1u);
    EXPECT_EQ(blocks[0].end, 2u);
    blocks = display_blocks(c, 1);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].start, 0u);
    EXPECT_EQ(blocks[0].end, 5u);
    blocks = display_blocks(c, SIZE_MAX);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].end, 5u);
}

TEST(HunkRange, CountsTheLinesOfEachSide) {
    // A deletion of lines 5 and 6 of 10 with context 3: rows 1 to 9.
    const Comparison c = compare({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                                 {"1", "2", "3", "4", "7", "8", "9", "10"});
    const auto blocks = display_blocks(c, 3);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(hunk_range(c, blocks[0].start, blocks[0].end, Side::Left), "2,8");
    EXPECT_EQ(hunk_range(c, blocks[0].start, blocks[0].end, Side::Right), "2,6");
    // With no context: one side has no line in the block and names the line before it.
    const auto bare = display_blocks(c, 0);
    EXPECT_EQ(hunk_range(c, bare[0].start, bare[0].end, Side::Left), "5,2");
    EXPECT_EQ(hunk_range(c, bare[0].start, bare[0].end, Side::Right), "4,0");
    const Comparison added = compare({}, {"x"});
    EXPECT_EQ(hunk_range(added, 0, 1, Side::Left), "0,0");
    EXPECT_EQ(hunk_range(added, 0, 1, Side::Right), "1");
}

} // namespace
} // namespace tavlo::cli
