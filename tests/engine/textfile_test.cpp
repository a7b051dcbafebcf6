/*
 * Tests for turning file bytes into lines: decode_text picks an encoding from a byte-order mark,
 * from UTF-8 validity or by falling back to Shift_JIS, and reports Binary when a NUL appears
 * early; split_lines breaks text at LF, CR LF and CR and names the kind of line ending found. Each
 * decode row runs twice, once on an owned string and once on a memory mapping of the same bytes
 * written to a scratch file, and both results must agree field by field. Other tests check that
 * valid UTF-8 lines point into the input buffer itself, that copied Lines stay readable after
 * their result is gone, that the splitter matches a byte-by-byte reference on random texts, and
 * that ascii_longest is known only for split text that is all ASCII.
 */
#include "engine/textfile.hpp"
#include "sys/file.hpp"
#include "sys/mapped_file.hpp"
#include "tests/support/scratch_folder.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::engine {

// Lets gtest print the enums as their numeric value in failure messages; it sits in the enums' own
// namespace so argument-dependent lookup finds it.
void PrintTo(TextEncoding e, std::ostream* os) {
    *os << "TextEncoding " << static_cast<int>(e);
}
void PrintTo(LineEnding e, std::ostream* os) {
    *os << "LineEnding " << static_cast<int>(e);
}

namespace {

using namespace std::string_literals;
using test_support::ScratchFolder;
using Texts = std::vector<std::string>;

// Turns each line into a std::string, so Lines can be compared with a plain vector by EXPECT_EQ
// and printed on failure.
Texts texts(const Lines& lines) {
    return Texts(lines.begin(), lines.end());
}

// Gives the DecodedText alternative of a result. When the result is Binary it records a non-fatal
// failure and returns a static empty text, so the caller's later expectations still run and report
// against empty fields.
const DecodedText& as_text(const DecodeResult& result) {
    const auto* text = std::get_if<DecodedText>(&result);
    if (text == nullptr) {
        ADD_FAILURE() << "decoded as binary";
        static const DecodedText empty;
        return empty;
    }
    return *text;
}

// One decode_text row: the input bytes and the lines, encoding, line ending and final-newline flag
// that must come back.
struct DecodeCase {
    const char* name;
    std::string bytes;
    Texts lines;
    TextEncoding encoding;
    LineEnding line_ending;
    bool final_newline;
};

TEST(DecodeText, EncodingsLinesAndReplacements) {
    // After the UTF-16 LE mark, half of these bytes are NUL, which would otherwise make the input
    // binary; the row checks that the mark wins.
    const std::string u16_nul_heavy = "\xFF\xFE"s + "a\0b\0\n\0"s;
    // An empty input and an input that is only a mark both give no lines, NoBreak and
    // final_newline true; a single byte is too short for a two-byte UTF-16 mark.
    const DecodeCase cases[] = {
        {"empty input", "", {}, TextEncoding::Utf8, LineEnding::NoBreak, true},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", {}, TextEncoding::Utf8Bom, LineEnding::NoBreak, true},
        {"UTF-8 mark and text",
         "\xEF\xBB\xBFx\r\ny",
         {"x", "y"},
         TextEncoding::Utf8Bom,
         LineEnding::Crlf,
         false},
        {"malformed UTF-8 after a mark, maximal subparts",
         "\xEF\xBB\xBF"
         "a\xE2\x82z\xF0\x80"
         "b\xED\xA0\x80\xC3",
         {"a\uFFFDz\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFD\uFFFD"},
         TextEncoding::Utf8Bom,
         LineEnding::NoBreak,
         false},
        {"UTF-16 LE mark alone", "\xFF\xFE", {}, TextEncoding::Utf16Le, LineEnding::NoBreak, true},
        {"UTF-16 LE full of NUL bytes is text",
         u16_nul_heavy,
         {"ab"},
         TextEncoding::Utf16Le,
         LineEnding::Lf,
         true},
        {"UTF-16 LE second mark stays",
         "\xFF\xFE\xFF\xFE"
         "a\0"s,
         {"\uFEFFa"},
         TextEncoding::Utf16Le,
         LineEnding::NoBreak,
         false},
        {"UTF-16 LE surrogate pair",
         "\xFF\xFE\x3D\xD8\x00\xDE"s,
         {"\U0001F600"},
         TextEncoding::Utf16Le,
         LineEnding::NoBreak,
         false},
        {"UTF-16 LE odd final byte",
         "\xFF\xFE"
         "a\0b"s,
         {"a\uFFFD"},
         TextEncoding::Utf16Le,
         LineEnding::NoBreak,
         false},
        {"UTF-16 LE unpaired lead surrogate, next unit read again",
         "\xFF\xFE\x00\xD8"
         "b\0"s,
         {"\uFFFDb"},
         TextEncoding::Utf16Le,
         LineEnding::NoBreak,
         false},
        {"UTF-16 LE lone trail surrogate",
         "\xFF\xFE\x00\xDC"
         "c\0"s,
         {"\uFFFDc"},
         TextEncoding::Utf16Le,
         LineEnding::NoBreak,
         false},
        {"UTF-16 LE lead surrogate and odd byte at the end give one replacement",
         "\xFF\xFE"
         "a\0\x00\xD8\x41"s,
         {"a\uFFFD"},
         TextEncoding::Utf16Le,
         LineEnding::NoBreak,
         false},
        {"UTF-16 BE",
         "\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDE\x00"s,
         {"a", "\U0001F600"},
         TextEncoding::Utf16Be,
         LineEnding::Crlf,
         false},
        {"one byte is never UTF-16", "\xFF", {"\uFFFD"}, TextEncoding::ShiftJis, LineEnding::NoBreak, false},
        {"valid UTF-8 stays as it is",
         "h\xC3\xA9llo\n\xE6\x97\xA5\n",
         {"h\xC3\xA9llo", "\xE6\x97\xA5"},
         TextEncoding::Utf8,
         LineEnding::Lf,
         true},
        {"Latin-1 bytes are read as Shift_JIS",
         "caf\xE9",
         {"caf\uFFFD"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
        {"Shift_JIS pairs and half-width katakana",
         "\x82\xA0\x88\x9F\xB1\x80",
         {"\u3042\u4E9C\uFF71\u0080"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
        {"Shift_JIS pairs across both lead ranges and the extension rows",
         "\x87\x40\xE0\x40\xEA\xA4\xED\x40\xFA\x40\xFC\x4B",
         {"\u2460\u6F3E\u7199\u7E8A\u2170\u9ED1"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
        {"Shift_JIS user-defined area",
         "\xF0\x40\xF9\xFC",
         {"\uE000\uE757"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
        {"Shift_JIS unmapped pair with ASCII trail: trail read again",
         "\x85\x40",
         {"\uFFFD@"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
        {"Shift_JIS unmapped pair with other trail: both consumed",
         "\x85\x80z\xEA\xA5",
         {"\uFFFDz\uFFFD"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
        {"Shift_JIS lead before a non-trail",
         "\x81\x7F\x81\r\n",
         {"\uFFFD\x7F\uFFFD"},
         TextEncoding::ShiftJis,
         LineEnding::Crlf,
         true},
        {"Shift_JIS bytes that are never valid",
         "\xA0\xFD\xFE\xFF",
         {"\uFFFD\uFFFD\uFFFD\uFFFD"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
        {"Shift_JIS lead at the end",
         "a\x82",
         {"a\uFFFD"},
         TextEncoding::ShiftJis,
         LineEnding::NoBreak,
         false},
    };
    // One scratch folder serves every row; each row hands its bytes to scratch.file under the same
    // name.
    const ScratchFolder scratch;
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DecodeResult> results;
        // The owned-string form runs for every row, the empty input included.
        results.push_back(decode_text(c.bytes, "name.txt"));
        // A file's mapping decodes as its bytes do (an empty file is never mapped).
        if (!c.bytes.empty()) {
            auto file = sys::File::open(scratch.file("case", c.bytes));
            ASSERT_TRUE(file);
            // The mapping is then moved into decode_text, so each non-empty row also covers the
            // mapped-pages overload.
            auto mapped = sys::MappedFile::map(*file);
            ASSERT_TRUE(mapped);
            results.push_back(decode_text(std::move(*mapped), "name.txt"));
        }
        // Every field of both results must match the row, so the two overloads are checked against
        // each other as well.
        for (const DecodeResult& result : results) {
            const DecodedText& text = as_text(result);
            EXPECT_EQ(text.name, "name.txt");
            EXPECT_EQ(texts(text.lines), c.lines);
            EXPECT_EQ(text.encoding, c.encoding);
            EXPECT_EQ(text.line_ending, c.line_ending);
            EXPECT_EQ(text.final_newline, c.final_newline);
        }
    }
}

TEST(DecodeText, NulAmongTheFirst8000BytesMeansBinary) {
    struct Case {
        std::size_t size;
        std::size_t nul_at;
        bool binary;
    };
    // These rows pin the edge of the window. A NUL at index 7999 (the 8000th byte) means binary
    // and one at index 8000 does not. An 8000-byte input whose last byte is NUL is binary. A NUL
    // at 15000 leaves plain UTF-8 text.
    for (const Case c : {Case{1, 0, true}, Case{9000, 7999, true}, Case{9000, 8000, false},
                         Case{8000, 7999, true}, Case{20000, 15000, false}}) {
        SCOPED_TRACE(c.nul_at);
        std::string bytes(c.size, 'a');
        bytes[c.nul_at] = '\0';
        const DecodeResult result = decode_text(bytes, "f");
        ASSERT_EQ(std::holds_alternative<Binary>(result), c.binary);
        if (c.binary) {
            EXPECT_EQ(std::get<Binary>(result).name, "f");
        } else {
            EXPECT_EQ(std::get<DecodedText>(result).encoding, TextEncoding::Utf8);
            // All bytes before and after the NUL are single-byte 'a', so the one line keeps the
            // full input length.
            EXPECT_EQ(std::get<DecodedText>(result).lines[0].size(), c.size); // U+0000 kept in the line
        }
    }
    // A NUL behind the first 8,000 bytes in text that is not UTF-8 gives Shift_JIS with the NUL kept.
    std::string bytes(8500, 'a');
    // With the NUL past the window and a byte that is not valid UTF-8 after it, the text fails as
    // UTF-8 and falls back to Shift_JIS.
    bytes[8200] = '\0';
    bytes[8300] = '\xFF';
    const DecodeResult result = decode_text(bytes, "");
    const DecodedText& text = as_text(result);
    EXPECT_EQ(text.encoding, TextEncoding::ShiftJis);
    // Every byte before index 8200 is an ASCII 'a' that decodes to one byte, so the NUL lands at
    // the same index in the line.
    EXPECT_EQ(text.lines[0][8200], '\0');
}

// Valid UTF-8, with or without a mark, must be used in place. The first line's data pointer must
// equal the input buffer's start plus the mark's length, both for a moved std::string and for
// mapped pages.
TEST(DecodeText, ValidUtf8IsTakenOverWithoutCopying) {
    const ScratchFolder scratch;
    for (const std::string& prefix : {""s, "\xEF\xBB\xBF"s}) {
        for (const std::string& text_part :
             {std::string(100000, 'x'), "\u00e9t\u00e9 "s + std::string(100000, 'y')}) {
            std::string bytes = prefix + text_part + "\nend";
            auto file = sys::File::open(scratch.file("valid", bytes));
            ASSERT_TRUE(file);
            auto mapped = sys::MappedFile::map(*file);
            ASSERT_TRUE(mapped);
            // Both start addresses are taken before the moves, because afterwards bytes and
            // *mapped are moved-from.
            const char* pages = mapped->bytes().data();
            const char* data = bytes.data();

            const DecodeResult from_bytes = decode_text(std::move(bytes), "");
            const DecodeResult from_pages = decode_text(std::move(*mapped), "");
            for (auto [result, start] : {std::pair{&from_bytes, data}, std::pair{&from_pages, pages}}) {
                const DecodedText& text = as_text(*result);
                ASSERT_EQ(text.lines.size(), 2u);
                // For the string source, start is where bytes kept its data before the move, so
                // equality means the result took over that buffer.
                EXPECT_EQ(text.lines[0].data(), start + prefix.size());
                EXPECT_EQ(text.lines[1], "end");
            }
        }
    }
}

// The Lines are copied out of a result that is then destroyed; the copy must still read correctly,
// so it cannot depend on the result staying alive.
TEST(DecodeText, LinesOutliveTheTextTheyCameFrom) {
    Lines lines;
    {
        DecodeResult result = decode_text("one\ntwo\n", "");
        lines = std::get<DecodedText>(result).lines;
    }
    EXPECT_EQ(texts(lines), (Texts{"one", "two"}));
}

struct SplitCase {
    std::string text;
    Texts lines;
    LineEnding ending;
};

TEST(SplitLines, BreaksAndKinds) {
    // A single trailing break adds no empty line, but each extra one does, so a\n\n gives a and an
    // empty line. CR followed by CR LF holds two kinds of break and is therefore Mixed, as is LF
    // followed by CR.
    const SplitCase cases[] = {
        {"", {}, LineEnding::NoBreak},
        {"a", {"a"}, LineEnding::NoBreak},
        {"a\n", {"a"}, LineEnding::Lf},
        {"\n", {""}, LineEnding::Lf},
        {"a\n\n", {"a", ""}, LineEnding::Lf},
        {"a\nb", {"a", "b"}, LineEnding::Lf},
        {"a\r\n", {"a"}, LineEnding::Crlf},
        {"a\r", {"a"}, LineEnding::Cr},
        {"\r", {""}, LineEnding::Cr},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, LineEnding::Mixed},
        {"\r\r\n", {"", ""}, LineEnding::Mixed},
        {"a\rb\r\n", {"a", "b"}, LineEnding::Mixed},
        {"\n\r", {"", ""}, LineEnding::Mixed},
        // Breaks found across the 16-byte steps of the scanner.
        {std::string(15, 'x') + "\r\n" + std::string(17, 'y') + "\r\n",
         {std::string(15, 'x'), std::string(17, 'y')},
         LineEnding::Crlf},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        // split_lines is checked on its own first, then decode_text on the same bytes.
        const SplitLines split = split_lines(c.text);
        EXPECT_EQ(texts(split.lines), c.lines);
        EXPECT_EQ(split.line_ending, c.ending);
        // decode_text splits the same way, and records the final line break.
        const DecodeResult result = decode_text(c.text, "");
        const DecodedText& text = as_text(result);
        EXPECT_EQ(texts(text.lines), c.lines);
        // final_newline is true for empty text and for text whose last byte is LF or CR.
        EXPECT_EQ(text.final_newline, c.text.empty() || c.text.back() == '\n' || c.text.back() == '\r');
    }
}

// The splitter looks at 64 bytes at a time; a CR LF may straddle two blocks, and a text may start
// after a mark at an offset. Random texts of breaks and letters, against splitting byte by byte.
TEST(SplitLines, AgreesWithASplitByteByByteOnRandomTexts) {
    // Reference splitter: it scans byte by byte, takes CR LF as one break, notes which of the
    // three kinds occurred, and adds a last line only when it is non-empty.
    auto reference = [](const std::string& text) {
        SplitCase out{text, {}, LineEnding::NoBreak};
        bool lf = false, crlf = false, cr = false;
        std::string line;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\n' && text[i] != '\r') {
                line += text[i];
                continue;
            }
            // A CR counts as part of a pair only when the next byte exists and is LF.
            const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            (text[i] == '\n' ? lf : pair ? crlf : cr) = true;
            // Skips the LF of a CR LF pair so that it does not count as a second break.
            i += pair;
            out.lines.push_back(std::exchange(line, std::string()));
        }
        // Text that ends in a break leaves line empty here, so no trailing empty line is added,
        // matching split_lines.
        if (!line.empty())
            out.lines.push_back(line);
        // Example: a\r\nb\n marks crlf and lf, so kinds is 2 and the ending is Mixed.
        const int kinds = lf + crlf + cr;
        out.ending = kinds == 0  ? LineEnding::NoBreak
                     : kinds > 1 ? LineEnding::Mixed
                     : crlf      ? LineEnding::Crlf
                     : lf        ? LineEnding::Lf
                                 : LineEnding::Cr;
        return out;
    };
    // A fixed seed makes any failing text repeat on the next run.
    std::mt19937 rng(64);
    // Each alphabet favours different break shapes, such as CR LF pairs or CR next to LF. About
    // one byte in four is drawn from the round's alphabet and the rest are x.
    const char alphabets[][4] = {"a\n", "a\r\n", "ab\r", "\r\n\n"};
    for (int round = 0; round < 2000; ++round) {
        const std::string_view alphabet = alphabets[round % 4];
        // Lengths run from 0 to 299, so blocks, block edges and remainders all occur.
        std::string text(rng() % 300, 'a');
        for (char& c : text)
            c = rng() % 4 == 0 ? alphabet[rng() % alphabet.size()] : 'x';
        SCOPED_TRACE(testing::PrintToString(text));
        const SplitCase want = reference(text);
        const SplitLines split = split_lines(text);
        ASSERT_EQ(texts(split.lines), want.lines);
        ASSERT_EQ(split.line_ending, want.ending);
        // After a byte-order mark the text is split where it is, three bytes into the buffer.
        const DecodeResult marked_result = decode_text("\xEF\xBB\xBF" + text, "");
        const DecodedText& marked = as_text(marked_result);
        // The marked input must split into exactly the same lines and ending as the unmarked text.
        ASSERT_EQ(texts(marked.lines), want.lines);
        ASSERT_EQ(marked.line_ending, want.ending);
    }
}

// The splitter notes the longest line of a text that is ASCII throughout, for the views' measure.
TEST(SplitLines, KnowTheLongestLineOfAnAsciiText) {
    // A 70-byte text is four whole 16-byte steps (64 bytes) plus a 6-byte tail. late_high puts a
    // non-ASCII byte at index 66, in that tail, and early_high puts one at index 20, inside the
    // second step.
    std::string late_high(70, 'x');
    late_high[66] = '\xC3'; // in the bytes after the last whole 16-byte step
    std::string early_high = late_high;
    early_high[66] = 'x';
    early_high[20] = '\xC3';
    struct Case {
        std::string text;
        std::optional<std::size_t> longest;
    };
    // The measure counts bytes without the break: abc\r\nd gives 3, and a lone CR splits a\rbcdef
    // into lengths 1 and 5. Empty text gives 0, not nullopt.
    const Case cases[] = {
        {"", 0},
        {"ab\ncde\n", 3},
        {"abc\r\nd", 3},
        {"a\rbcdef", 5},
        {"\xC3\xA9\n", std::nullopt},
        {std::string(70, 'x'), 70},
        {late_high, std::nullopt},
        {early_high, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(split_lines(c.text).lines.ascii_longest(), c.longest);
    }
    // Decoded texts: a byte-order mark is not part of the text; a decoded Shift_JIS text is not ASCII.
    EXPECT_EQ(as_text(decode_text("\xEF\xBB\xBF"
                                  "ab\n",
                                  ""))
                  .lines.ascii_longest(),
              2u);
    EXPECT_EQ(as_text(decode_text("\x82\xA0\nab\n", "")).lines.ascii_longest(), std::nullopt);
    // Lines made from texts are not looked at.
    EXPECT_EQ(Lines({"a"}).ascii_longest(), std::nullopt);

    // In the odd rounds a two-byte character is mixed in. ascii_longest must equal the longest
    // line's length exactly when no 0xC3 byte is present, and must be nullopt otherwise.
    std::mt19937 rng(7);
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        const std::size_t size = rng() % 200;
        const bool with_high = round % 2 == 1;
        while (text.size() < size) {
            // Each pick is 1 in 16: LF, CR LF, or (in the odd rounds) the two-byte character;
            // every other pick adds an x.
            const unsigned pick = rng() % 16;
            text += pick == 0 ? "\n" : pick == 1 ? "\r\n" : (pick == 2 && with_high) ? "\xC3\xA9" : "x";
        }
        SCOPED_TRACE(testing::PrintToString(text));
        const Lines lines = split_lines(text).lines;
        std::size_t longest = 0;
        for (std::string_view line : lines)
            longest = std::max(longest, line.size());
        const bool ascii = text.find('\xC3') == std::string::npos;
        ASSERT_EQ(lines.ascii_longest(), ascii ? std::optional<std::size_t>(longest) : std::nullopt);
    }
}

// from_utf8 splits its text as decode_text does and reports Utf8; final_newline follows the same
// rule, so x gives false and empty text gives true.
TEST(DecodedText, FromUtf8) {
    const DecodedText text = DecodedText::from_utf8("sample", "x\r\ny\r\n");
    EXPECT_EQ(text.name, "sample");
    EXPECT_EQ(texts(text.lines), (Texts{"x", "y"}));
    EXPECT_EQ(text.encoding, TextEncoding::Utf8);
    EXPECT_EQ(text.line_ending, LineEnding::Crlf);
    EXPECT_TRUE(text.final_newline);
    EXPECT_FALSE(DecodedText::from_utf8("", "x").final_newline);
    EXPECT_TRUE(DecodedText::from_utf8("", "").final_newline);
}

// Lines built from strings hold copies of them; equality compares the number of lines and their
// contents, so a shorter Lines is unequal.
TEST(LinesFromTexts, CopiesIntoOneBufferAndCompares) {
    const std::vector<std::string> source = {"a", "", "ccc"};
    const Lines lines(source);
    EXPECT_EQ(texts(lines), source);
    EXPECT_EQ(lines, (Lines{"a", "", "ccc"}));
    EXPECT_NE(lines, (Lines{"a", ""}));
    EXPECT_TRUE(Lines{}.empty());
}

} // namespace
} // namespace tavlo::engine
