#include "app_main/args.hpp"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Args = std::vector<std::string>;

TEST(HelpLanguage, LastLangValueBeforeTheEndOfOptionsWins) {
    // The display language that a missing or unknown value falls back to.
    setenv("LANGUAGE", "ja", 1);
    using catalog::Lang;
    const std::array<std::pair<Args, Lang>, 7> cases{{
        {{"app", "--lang", "nl", "-h"}, Lang::nl},
        {{"app", "-h", "--lang=ko"}, Lang::ko},
        {{"app", "-h", "--lang=xx"}, Lang::ja},
        {{"app", "-h", "--lang"}, Lang::ja},
        {{"app", "--lang=en", "--lang=ko", "-h"}, Lang::ko},
        {{"app", "-h", "--", "--lang", "en"}, Lang::ja},
        {{"app", "--lang", "-h"}, Lang::ja}, // "-h" is the value here
    }};
    for (const auto& [args, expected] : cases)
        EXPECT_EQ(app::help_lang(args), expected) << args[1];
}

TEST(HelpLanguage, HelpIsAskedForAnywhereAfterTheProgramName) {
    EXPECT_TRUE(app::wants_help({"app", "--headless", "-h"}));
    EXPECT_TRUE(app::wants_help({"app", "--", "--help"}));
    EXPECT_FALSE(app::wants_help({"-h", "a.txt"}));
    EXPECT_FALSE(app::wants_help({"app", "--help=1", "-H"}));
}

TEST(Arguments, InvalidUtf8BecomesReplacementCharacters) {
    char a0[] = "app";
    char a1[] = "caf\xc3\xa9";
    char a2[] = "x\xff\xc3y\xed\xa0\x80";
    char* argv[] = {a0, a1, a2};
    EXPECT_EQ(app::args_as_text(3, argv),
              (Args{"app", "caf\xc3\xa9", "x\xEF\xBF\xBD\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}));
}

TEST(Arguments, CutOffSequenceIsOneReplacementCharacter) {
    // E2 82 starts a three-byte character that never finishes: one U+FFFD, as in the console program.
    char a0[] = "app";
    char a1[] = "a\xe2\x82z";
    char a2[] = "\xf0\x9f\x98";
    char* argv[] = {a0, a1, a2};
    EXPECT_EQ(app::args_as_text(3, argv), (Args{"app", "a\xEF\xBF\xBDz", "\xEF\xBF\xBD"}));
}

} // namespace
} // namespace tavlo
