#include "sys/white_space.hpp"

#include <gtest/gtest.h>
#include <string_view>

namespace tavlo::sys {
namespace {

TEST(TrimWhiteSpace, TakesOnlyWhiteSpaceFromBothEnds) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"\xE3\x80\x80\xC2\xA0 \t\r\n *.o \xE2\x80\xA8\xC2\x85", "*.o"},
        {"a \xE3\x80\x80 b", "a \xE3\x80\x80 b"},
        {"\xE2\x80\x8B x", "\xE2\x80\x8B x"}, // ZERO WIDTH SPACE is not White_Space
        {" \t ", ""},
        {"", ""},
        // Ill-formed bytes are no blank, whichever end they are read from.
        {" \xE3\x80 ", "\xE3\x80"},
        {"\x80\xE3\x80\x80", "\x80"},
        {"\xE3\x80\x80\xC2", "\xC2"},
        {"\xC2\xE3\x80\x80", "\xC2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim_white_space(c.text), c.trimmed) << c.text;
}

} // namespace
} // namespace tavlo::sys
