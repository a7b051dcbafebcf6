#include "sys/utf8.hpp"

#include <gtest/gtest.h>
#include <random>

namespace tavlo {
namespace {

constexpr std::string_view fffd = "\xEF\xBF\xBD";

std::string with_fffd(std::string_view pattern) {
    // '?' in a pattern stands for one U+FFFD.
    std::string out;
    for (char c : pattern) {
        if (c == '?')
            out += fffd;
        else
            out += c;
    }
    return out;
}

TEST(Utf8, EachMaximalIllFormedSubpartBecomesOneReplacement) {
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    const Case cases[] = {
        {"a\xE2\x82z", "a?z"},                                 // cut off by an ASCII byte
        {"\xF0\x9F\x98", "?"},                                 // cut off by the end
        {"\xF0\x9F\x98\xF0\x9F\x98\x80", "?\xF0\x9F\x98\x80"}, // cut off by a new lead byte
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a???b?c??d"},
        {"\xC0\xAF\xE0\x80\xBF", "?????"},                            // overlong forms: every byte
        {"\xED\xA0\x80\xED\x9F\xBF", "???\xED\x9F\xBF"},              // a surrogate, then U+D7FF
        {"\xF4\x90\x80\x80\xF4\x8F\xBF\xBF", "????\xF4\x8F\xBF\xBF"}, // above U+10FFFF, then U+10FFFF
        {"\xFF\xFE", "??"},
        {"\xEF\xBF\xBD", "?"}, // U+FFFD itself stays one
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& [bytes, text] : cases) {
        const std::string expected = with_fffd(text);
        EXPECT_EQ(sys::to_text_lossy(bytes), expected) << testing::PrintToString(bytes);
        EXPECT_EQ(sys::is_valid_utf8(bytes), bytes == expected) << testing::PrintToString(bytes);
    }
}

// Long ASCII runs are checked a block at a time: a character anywhere in or across a block, and a stray
// byte anywhere, are still seen.
TEST(Utf8, ValidityHoldsWhereverACharacterFallsInALongText) {
    for (std::size_t at = 0; at <= 140; ++at) {
        std::string text(150, 'a');
        text.insert(at, "\xE2\x82\xAC"); // the euro sign
        EXPECT_TRUE(sys::is_valid_utf8(text)) << at;
        std::string stray(150, 'a');
        stray[at] = '\x80';
        EXPECT_FALSE(sys::is_valid_utf8(stray)) << at;
        std::string cut = text;
        cut.erase(at + 2, 1); // the euro sign without its last byte
        EXPECT_FALSE(sys::is_valid_utf8(cut)) << at;
    }
}

TEST(Utf8, CodePointsAdvanceOverWholeCharactersAndSubparts) {
    const std::string_view text = "a\xE2\x82z\xC3\xA9\xF0\x9F\x98\x80\x80";
    EXPECT_EQ(sys::code_points(text), (std::u32string{U'a', 0xFFFD, U'z', 0xE9, 0x1F600, 0xFFFD}));
    std::size_t pos = 1;
    EXPECT_EQ(sys::next_code_point(text, pos), 0xFFFDu);
    EXPECT_EQ(pos, 3u);
}

TEST(Utf8, LossyTextOfRandomBytesIsValidAndKeepsValidText) {
    std::mt19937 random(7);
    // Bytes weighted towards leads and continuations, where decoders go wrong.
    const unsigned char alphabet[] = {'a',  0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC2, 0xDF, 0xE0,
                                      0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xC0, 0xFF};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1), length(0, 12);
    for (int n = 0; n < 20000; ++n) {
        std::string bytes(length(random), '\0');
        for (char& c : bytes)
            c = static_cast<char>(alphabet[pick(random)]);
        const std::string text = sys::to_text_lossy(bytes);
        ASSERT_TRUE(sys::is_valid_utf8(text)) << testing::PrintToString(bytes);
        ASSERT_EQ(sys::is_valid_utf8(bytes), text == bytes) << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace tavlo
