#include "sys/lower_case.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tavlo::sys {
namespace {

TEST(LowerCase, FullMappingInTheRootLocale) {
    const struct {
        std::string_view text;
        std::string_view lowered;
    } cases[] = {
        {"README.Md", "readme.md"},
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"}, // ΟΔΟΣ: a final sigma
        {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                                 // ΣΑ: not final
        {"\xE2\x84\xAA", "k"},                                                    // the Kelvin sign
        {"I\xC4\xB0", "ii\xCC\x87"},                      // no Turkish rule; İ becomes i and a combining dot
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},         // outside the BMP: DESERET CAPITAL LONG I
        {"A\xFFZ\xE3\x80", "a\xEF\xBF\xBDz\xEF\xBF\xBD"}, // ill-formed: one U+FFFD per maximal subpart
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lower_case(c.text), c.lowered) << c.text;
}

TEST(LowerCase, Utf16TellsTheRoomItNeedsAndKeepsUnpairedSurrogates) {
    std::array<char16_t, 1> small{};
    EXPECT_EQ(lower_case(u"\u0130", small), 2u);
    std::array<char16_t, 4> room{};
    ASSERT_EQ(lower_case(u"\u0130", room), 2u);
    EXPECT_EQ(std::u16string_view(room.data(), 2), u"i\u0307");
    const std::u16string unpaired{u'A', char16_t(0xDC80), u'B'};
    ASSERT_EQ(lower_case(unpaired, room), 3u);
    EXPECT_EQ(std::u16string_view(room.data(), 3), (std::u16string{u'a', char16_t(0xDC80), u'b'}));
}

} // namespace
} // namespace tavlo::sys
