// The console layer: colour permission and the COLUMNS width.

#include "sys/console.hpp"

#include <gtest/gtest.h>

namespace tavlo::sys {
namespace {

// Arguments are whether the stream is a terminal, NO_COLOR and TERM, with nullptr for unset.
// Colour needs a terminal, a NO_COLOR that is unset or empty, and a TERM that is set, not empty
// and not "dumb".
TEST(Console, ColorNeedsATerminalAndRespectsNoColorAndTerm) {
    EXPECT_TRUE(color_allowed(true, nullptr, "xterm-256color"));
    EXPECT_TRUE(color_allowed(true, "", "xterm")); // an empty NO_COLOR is ignored
    EXPECT_FALSE(color_allowed(true, "1", "xterm"));
    EXPECT_FALSE(color_allowed(false, nullptr, "xterm"));
    EXPECT_FALSE(color_allowed(true, nullptr, "dumb"));
    EXPECT_FALSE(color_allowed(true, nullptr, nullptr));
    EXPECT_FALSE(color_allowed(true, nullptr, ""));
}

// Only ASCII digits with an optional leading +, leading zeros allowed, up to SIZE_MAX; one more
// than that, a sign alone, a minus, spaces, a trailing letter, a leading non-ASCII byte and
// fullwidth digits all give nullopt. The SIZE_MAX case as written holds for a 64-bit size_t.
TEST(Console, ColumnsIsAPlainUnsignedNumber) {
    struct Case {
        const char* value;
        std::optional<std::size_t> want;
    };
    const Case cases[] = {
        {"100", 100},
        {"+100", 100},
        {"0", 0},
        {"007", 7},
        {"18446744073709551615", SIZE_MAX},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"-5", std::nullopt},
        {" 80", std::nullopt},
        {"80 ", std::nullopt},
        {"80x", std::nullopt},
        {"\xff"
         "80",
         std::nullopt},
        {"８０", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_columns(c.value), c.want) << '"' << c.value << '"';
}

TEST(Console, AFileIsNoTerminal) {
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    // A descriptor of a regular file gives no width.
    EXPECT_EQ(terminal_columns(fileno(f)), std::nullopt);
    fclose(f);
}

} // namespace
} // namespace tavlo::sys
