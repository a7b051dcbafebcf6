/*
 * Tests describe_meta_diffs, which lists how two decoded texts differ in encoding, line endings
 * and final newline, worded from one language's GUI record. It also tests the display names that
 * those entries use for encodings and line endings. The text helper always decodes the body as
 * UTF-8 and then overrides the reported encoding, so each case can vary encoding, line breaks and
 * final newline independently. Differences in line content never produce an entry.
 */
#include "catalog/meta_text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavlo::catalog {
namespace {

using engine::DecodedText;
using engine::LineEnding;
using engine::TextEncoding;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The bytes are always decoded as UTF-8, and only the encoding field is replaced afterwards. This
// keeps the line analysis the same whatever encoding a case claims.
DecodedText text(std::string body, TextEncoding encoding = TextEncoding::Utf8) {
    DecodedText t = DecodedText::from_utf8("t", std::move(body));
    t.encoding = encoding;
    return t;
}

// This is bound once to the English record, which most cases use.
const GuiTexts& en = gui_texts(Lang::en);

// Both texts are UTF-8 with LF and a final newline, so their different lines yield an empty list.
TEST(DescribeMetaDiffs, EqualFilesGiveNothing) {
    EXPECT_THAT(describe_meta_diffs(en, text("a\nb\n"), text("c\n")), IsEmpty());
}

TEST(DescribeMetaDiffs, EncodingUsesDisplayNames) {
    EXPECT_THAT(describe_meta_diffs(en, text("a\n", TextEncoding::Utf8Bom), text("a\n")),
                ElementsAre("encoding (UTF-8 (with BOM) → UTF-8)"));
    EXPECT_THAT(describe_meta_diffs(gui_texts(Lang::ja), text("a\n", TextEncoding::ShiftJis),
                                    text("a\n", TextEncoding::Utf8Bom)),
                ElementsAre("文字コード (Shift_JIS → UTF-8 (BOM 付き))"));
}

// "a\nb\r\n" contains both LF and CRLF, so it reports Mixed. In the last case "a" has no line
// break at all, so only its missing final newline is listed.
TEST(DescribeMetaDiffs, LineEndings) {
    EXPECT_THAT(describe_meta_diffs(en, text("a\nb\r\n"), text("a\n")),
                ElementsAre("line endings (Mixed → LF)"));
    EXPECT_THAT(describe_meta_diffs(gui_texts(Lang::nl), text("a\r\n"), text("a\nb\r\n")),
                ElementsAre("regeleinden (CRLF → Gemengd)"));
    // A text without any line break never differs in its line endings.
    EXPECT_THAT(describe_meta_diffs(en, text("a"), text("a\r\n")),
                ElementsAre("newline at end of file (no → yes)"));
}

// "a\nb" ends without a line break. In the empty-text case both texts also lack a final newline,
// so nothing is listed.
TEST(DescribeMetaDiffs, FinalNewline) {
    EXPECT_THAT(describe_meta_diffs(en, text("a\n"), text("a\nb")),
                ElementsAre("newline at end of file (yes → no)"));
    EXPECT_THAT(describe_meta_diffs(gui_texts(Lang::ja), text("a\n"), text("a\nb")),
                ElementsAre("末尾の改行 (あり → なし)"));
    // An empty text never differs in its final line break.
    EXPECT_THAT(describe_meta_diffs(en, text(""), text("a")), IsEmpty());
}

// All three kinds differ here, and the entries come in the fixed order encoding, line endings,
// final newline.
TEST(DescribeMetaDiffs, AllThreeInKindOrder) {
    EXPECT_THAT(describe_meta_diffs(gui_texts(Lang::pt_br), text("a\r\nb\r\n", TextEncoding::Utf16Le),
                                    text("a\nb", TextEncoding::Utf16Be)),
                ElementsAre("codificação (UTF-16 LE → UTF-16 BE)", "quebras de linha (CRLF → LF)",
                            "quebra de linha no final (sim → não)"));
}

// Only the BOM variant and Mixed are read from the record; the other names are the same fixed
// strings in every language, and NoBreak is shown as a dash.
TEST(DisplayNames, OnlyBomAndMixedDependOnTheLanguage) {
    for (Lang l : all_langs) {
        const GuiTexts& t = gui_texts(l);
        SCOPED_TRACE(std::string(lang_code(l)));
        EXPECT_EQ(encoding_name(TextEncoding::Utf8, t), "UTF-8");
        EXPECT_EQ(encoding_name(TextEncoding::Utf8Bom, t), t.utf8_bom_name);
        EXPECT_EQ(encoding_name(TextEncoding::Utf16Le, t), "UTF-16 LE");
        EXPECT_EQ(encoding_name(TextEncoding::Utf16Be, t), "UTF-16 BE");
        EXPECT_EQ(encoding_name(TextEncoding::ShiftJis, t), "Shift_JIS");
        EXPECT_EQ(line_ending_name(LineEnding::Crlf, t), "CRLF");
        EXPECT_EQ(line_ending_name(LineEnding::Lf, t), "LF");
        EXPECT_EQ(line_ending_name(LineEnding::Cr, t), "CR");
        EXPECT_EQ(line_ending_name(LineEnding::Mixed, t), t.mixed_line_endings);
        EXPECT_EQ(line_ending_name(LineEnding::NoBreak, t), "—");
    }
    EXPECT_EQ(encoding_name(TextEncoding::Utf8Bom, gui_texts(Lang::ko)), "UTF-8 (BOM 있음)");
    EXPECT_EQ(line_ending_name(LineEnding::Mixed, gui_texts(Lang::zh_cn)), "混合");
}

} // namespace
} // namespace tavlo::catalog
