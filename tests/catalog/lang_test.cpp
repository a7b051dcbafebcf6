/*
 * Tests the language catalog: each language's own name, mapping locale tags and --lang values to a
 * Lang, exact language codes, the starting language, and detection from the environment. Tags keep
 * only their first two letters after full lower-casing, while --lang values and exact codes accept
 * only listed spellings and return nullopt for anything else. The DetectOsLang fixture empties the
 * four locale variables before each case and puts them back afterwards, so every case sees only
 * what it sets. The cases show that LANGUAGE outranks LC_ALL, which outranks LC_MESSAGES, which
 * outranks LANG.
 */
#include "catalog/lang.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tavlo::catalog {
namespace {

TEST(OwnLanguageName, EachLanguageInItsOwnWords) {
    // Names are listed in all_langs order. A language added without a name here leaves an empty
    // entry, and the check for it fails.
    const std::array<std::string_view, lang_count> names{
        "日本語", "English", "Nederlands", "Português (Brasil)", "简体中文", "한국어"};
    for (std::size_t i = 0; i < lang_count; ++i)
        EXPECT_EQ(own_language_name(all_langs[i]), names[i]) << lang_code(all_langs[i]);
}

// Only the first two letters of the lower-cased tag count, so "pt-PT" still maps to pt_br and
// "zh-Hant-TW" to zh_cn. Unknown, short or empty tags such as "de-DE", "k" and "" fall back to en
// instead of failing.
TEST(LangFromTag, FirstTwoLettersAfterLowerCasing) {
    const struct {
        const char* tag;
        Lang expected;
    } cases[] = {
        {"ja-JP", Lang::ja},
        {"JA-jp", Lang::ja},
        {"en-US", Lang::en},
        {"de-DE", Lang::en},
        {"nl-BE", Lang::nl},
        {"pt-PT", Lang::pt_br},
        {"pt-BR", Lang::pt_br},
        {"zh-Hant-TW", Lang::zh_cn},
        {"ko_KR.UTF-8", Lang::ko},
        {"k", Lang::en},
        {"", Lang::en},
        {"x", Lang::en},
        // Full lower-case mapping: the Kelvin sign becomes "k".
        {"\u212Ao-KR", Lang::ko},
        // U+0130 lower-cases to "i" plus a combining dot: the first two bytes are no language.
        {"\u0130t", Lang::en},
    };
    // The failure message names the tag, so a failing row can be found among the cases.
    for (const auto& c : cases)
        EXPECT_EQ(lang_from_tag(c.tag), c.expected) << c.tag;
}

// Unlike lang_from_tag, a value here must be a whole accepted spelling: case is ignored and '-' or
// '_' may separate region from language. Only the pt-BR and zh-CN regions are accepted, and
// surrounding blanks are not trimmed. Anything else gives nullopt rather than a fallback language.
TEST(ParseLangArg, AcceptedSpellings) {
    const struct {
        const char* value;
        std::optional<Lang> expected;
    } cases[] = {
        {"ja", Lang::ja},        {"EN", Lang::en},        {"nl", Lang::nl},
        {"pt", Lang::pt_br},     {"pt-BR", Lang::pt_br},  {"PT_BR", Lang::pt_br},
        {"zh", Lang::zh_cn},     {"Zh-Cn", Lang::zh_cn},  {"zh_CN", Lang::zh_cn},
        {"KO", Lang::ko},        {"\u212Ao", Lang::ko},   {"", std::nullopt},
        {"pt-PT", std::nullopt}, {"zh-TW", std::nullopt}, {"japanese", std::nullopt},
        {" en", std::nullopt},   {"en ", std::nullopt},   {"e", std::nullopt},
        {"de", std::nullopt},    {"en-US", std::nullopt}, {"pt-br-x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_lang_arg(c.value), c.expected) << '"' << c.value << '"';
}

// lang_from_code is stricter than parse_lang_arg: it is case-sensitive and needs the full regional
// code, so "pt" and "pt-br" are rejected.
TEST(LangCode, ExactCodesRoundTrip) {
    for (Lang l : all_langs)
        EXPECT_EQ(lang_from_code(lang_code(l)), l);
    EXPECT_EQ(lang_code(Lang::pt_br), "pt-BR");
    EXPECT_EQ(lang_code(Lang::zh_cn), "zh-CN");
    EXPECT_EQ(lang_from_code("pt-br"), std::nullopt);
    EXPECT_EQ(lang_from_code("JA"), std::nullopt);
    EXPECT_EQ(lang_from_code("pt"), std::nullopt);
    EXPECT_EQ(lang_from_code(""), std::nullopt);
}

// This holds only while no test that runs earlier in the same process has changed current_lang.
TEST(CurrentLang, StartsInJapanese) {
    EXPECT_EQ(current_lang, Lang::ja);
}

// Sets the four language variables for one case and restores the process's values afterwards.
class DetectOsLang : public ::testing::Test {
protected:
    // saved_ is filled in this same order, so TearDown can pair each saved value with its variable
    // by index.
    static constexpr const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    // Each value is recorded before it is unset, with nullopt meaning "was not set", so the case
    // starts with none of the four variables present.
    void SetUp() override {
        for (const char* v : vars) {
            const char* old = std::getenv(v);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    // Variables that were unset before the case are unset again rather than left at a value the
    // case gave them, so no case leaks into later tests.
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(vars); ++i) {
            if (saved_[i])
                setenv(vars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(vars[i]);
        }
    }
    // The overwrite flag 1 lets a case replace a value it set earlier, as
    // OnlyTheFirstPreferredLanguageCounts does.
    static void set(const char* var, const char* value) { setenv(var, value, 1); }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DetectOsLang, NothingSetIsEnglish) {
    EXPECT_EQ(detect_os_lang(), Lang::en);
}

TEST_F(DetectOsLang, LangAlone) {
    set("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(detect_os_lang(), Lang::ja);
}

TEST_F(DetectOsLang, LcMessagesBeforeLang) {
    set("LANG", "ja_JP.UTF-8");
    set("LC_MESSAGES", "ko_KR.UTF-8");
    EXPECT_EQ(detect_os_lang(), Lang::ko);
}

TEST_F(DetectOsLang, LcAllBeforeLcMessages) {
    set("LANG", "ja_JP.UTF-8");
    set("LC_MESSAGES", "ko_KR.UTF-8");
    set("LC_ALL", "pt_PT.UTF-8");
    EXPECT_EQ(detect_os_lang(), Lang::pt_br);
}

TEST_F(DetectOsLang, LanguageListBeforeEverything) {
    set("LC_ALL", "ja_JP.UTF-8");
    set("LANGUAGE", "zh_TW:ja");
    EXPECT_EQ(detect_os_lang(), Lang::zh_cn);
}

// LANGUAGE is a colon-separated list whose empty items are skipped, and only the first non-empty
// item decides. An unknown first item gives en instead of trying the next item.
TEST_F(DetectOsLang, OnlyTheFirstPreferredLanguageCounts) {
    set("LANGUAGE", "de_DE:ja_JP");
    EXPECT_EQ(detect_os_lang(), Lang::en);
    set("LANGUAGE", "::nl_NL:ja");
    EXPECT_EQ(detect_os_lang(), Lang::nl);
}

// An empty variable counts as unset, so detection moves on to the next variable in precedence
// order.
TEST_F(DetectOsLang, EmptyVariablesAreSkipped) {
    set("LANGUAGE", "");
    set("LC_ALL", "");
    set("LC_MESSAGES", "");
    set("LANG", "ko");
    EXPECT_EQ(detect_os_lang(), Lang::ko);
}

// "C" or "POSIX" in a higher-ranked variable gives en at once. The ja value in LANG is not
// consulted.
TEST_F(DetectOsLang, CAndPosixNameNoLanguage) {
    set("LANG", "ja_JP.UTF-8");
    set("LC_ALL", "C");
    EXPECT_EQ(detect_os_lang(), Lang::en);
    set("LC_ALL", "POSIX");
    EXPECT_EQ(detect_os_lang(), Lang::en);
}

// A value that is not valid UTF-8 is ignored as if absent. In the LANGUAGE list only the bad item
// is dropped, so "ko\xc0\xaf:nl" falls through to nl.
TEST_F(DetectOsLang, InvalidUtf8NameIsDropped) {
    set("LANG", "ja\xff");
    EXPECT_EQ(detect_os_lang(), Lang::en);
    set("LANGUAGE", "ko\xc0\xaf:nl");
    EXPECT_EQ(detect_os_lang(), Lang::nl);
}

} // namespace
} // namespace tavlo::catalog
