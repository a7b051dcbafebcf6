/*
 * Checks that meta_diffs reports how two decoded texts differ in encoding, line ending and final
 * newline. Each expected entry holds its kind and the left and right values as bytes, and the
 * entries come in the order encoding, line ending, final newline. Most cases build texts by hand
 * through text(). The last test decodes real bytes with decode_text, so the detection and the
 * comparison are checked together.
 */
#include "engine/meta.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace tavlo::engine {
namespace {

using Diffs = std::vector<MetaDiff>;

// Fills the text with `lines` copies of "line". Passing zero gives an empty text, which the "empty
// text" case uses.
DecodedText text(TextEncoding encoding, LineEnding ending, bool final_newline, std::size_t lines = 1) {
    DecodedText t;
    t.lines = Lines(std::vector<std::string>(lines, "line"));
    t.encoding = encoding;
    t.line_ending = ending;
    t.final_newline = final_newline;
    return t;
}

constexpr auto Utf8 = TextEncoding::Utf8;
constexpr auto Lf = LineEnding::Lf;

// Turns an enum into the byte that expected entries store. Final-newline entries use plain 0 and 1
// instead.
std::uint8_t v(auto e) {
    return static_cast<std::uint8_t>(e);
}

struct Case {
    const char* name;
    DecodedText left, right;
    Diffs expected;
};

TEST(MetaDiffs, KindsInOrder) {
    const Case cases[] = {
        {"equal", text(Utf8, Lf, true), text(Utf8, Lf, true), {}},
        {"mark against no mark",
         text(TextEncoding::Utf8Bom, Lf, true),
         text(Utf8, Lf, true),
         {{MetaDiffKind::Encoding, v(TextEncoding::Utf8Bom), v(Utf8)}}},
        {"no line break against CRLF: no line-ending entry",
         text(Utf8, LineEnding::NoBreak, false),
         text(Utf8, LineEnding::Crlf, true),
         {{MetaDiffKind::FinalNewline, 0, 1}}},
        {"empty text against one without final break",
         text(Utf8, LineEnding::NoBreak, true, 0),
         text(Utf8, LineEnding::NoBreak, false),
         {}},
        {"final break against none",
         text(Utf8, Lf, true, 2),
         text(Utf8, Lf, false, 2),
         {{MetaDiffKind::FinalNewline, 1, 0}}},
        {"mixed against LF",
         text(Utf8, LineEnding::Mixed, true),
         text(Utf8, Lf, true),
         {{MetaDiffKind::LineEnding, v(LineEnding::Mixed), v(Lf)}}},
        {"all three",
         text(TextEncoding::ShiftJis, LineEnding::Cr, false),
         text(TextEncoding::Utf16Be, Lf, true),
         {{MetaDiffKind::Encoding, v(TextEncoding::ShiftJis), v(TextEncoding::Utf16Be)},
          {MetaDiffKind::LineEnding, v(LineEnding::Cr), v(Lf)},
          {MetaDiffKind::FinalNewline, 0, 1}}},
    };
    for (const Case& c : cases) {
        // Tags any failure with the case's name, since all cases share one loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(meta_diffs(c.left, c.right), c.expected);
    }
}

TEST(MetaDiffs, FromDecodedFiles) {
    // The literal is split so the hex escape ends before "a"; otherwise "a" would be read as part
    // of \xBB. The left file has a byte order mark, CRLF breaks and a final break, while the right
    // one has none of these.
    const DecodeResult left = decode_text("\xEF\xBB\xBF"
                                          "a\r\nb\r\n",
                                          "l");
    const DecodeResult right = decode_text("a\nb", "r");
    EXPECT_EQ(meta_diffs(std::get<DecodedText>(left), std::get<DecodedText>(right)),
              (Diffs{{MetaDiffKind::Encoding, v(TextEncoding::Utf8Bom), v(Utf8)},
                     {MetaDiffKind::LineEnding, v(LineEnding::Crlf), v(Lf)},
                     {MetaDiffKind::FinalNewline, 1, 0}}));
}

} // namespace
} // namespace tavlo::engine
