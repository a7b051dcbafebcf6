#include "sys/error_text.hpp"
#include "sys/fs.hpp"
#include "tests/sys/german_locale.hpp"

#include <cerrno>
#include <clocale>
#include <gtest/gtest.h>
#include <thread>

namespace tavlo::sys {
namespace {

using test_support::GermanLocale;

constexpr const char* c_text = "No such file or directory";

class ErrorTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_german = new GermanLocale(); }
    static void TearDownTestSuite() {
        delete s_german;
        s_german = nullptr;
    }
    void SetUp() override {
        if (!s_german->ok())
            GTEST_SKIP() << "no German locale: localedef, the locale sources or libc's messages are missing";
    }
    void TearDown() override {
        error_texts_follow_current_locale();
        std::setlocale(LC_ALL, "C");
    }

    static GermanLocale* s_german;
};

GermanLocale* ErrorTextTest::s_german = nullptr;

TEST_F(ErrorTextTest, FollowTheCurrentLocaleUntilFixed) {
    const std::string german = s_german->strerror_text(ENOENT);
    ASSERT_NE(german, c_text); // the locale translates, or nothing below would show
    GermanLocale::Chosen chosen(*s_german);
    EXPECT_EQ(error_text(ENOENT), c_text);
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    EXPECT_EQ(error_text(ENOENT), german);
}

TEST_F(ErrorTextTest, FixedToTheEnvironmentsLocaleWhateverTheCurrentLocaleDoesLater) {
    const int codes[] = {ENOENT, EACCES, ELOOP, 4000}; // 4000: no such errno, "Unknown error 4000"
    std::vector<std::string> expected;
    for (int code : codes)
        expected.push_back(s_german->strerror_text(code));
    {
        GermanLocale::Chosen chosen(*s_german);
        error_texts_follow_environment();
    }
    // The environment is back as it was and the current locale is C; then the current locale changes.
    for (const char* current : {"C", "C.UTF-8", "C"}) {
        std::setlocale(LC_ALL, current);
        for (std::size_t i = 0; i < std::size(codes); ++i)
            EXPECT_EQ(error_text(codes[i]), expected[i]) << codes[i] << " in " << current;
    }
    EXPECT_EQ(fs_error(ENOENT).message, expected[0] + " (os error 2)");
    std::string on_thread;
    std::thread([&] { on_thread = error_text(ENOENT); }).join();
    EXPECT_EQ(on_thread, expected[0]);
}

// setlocale(LC_ALL, "") changes nothing when a category names a locale that is not installed, and the
// programs start in the C locale.
TEST_F(ErrorTextTest, ALocaleThatIsNotInstalledGivesTheCTexts) {
    const char* missing[][2] = {{"LANG", "xx_XX.UTF-8"}, {"LC_TIME", "xx_XX.UTF-8"}};
    for (const auto& [var, value] : missing) {
        GermanLocale::Chosen chosen(*s_german);
        ::setenv(var, value, 1);
        ASSERT_EQ(std::setlocale(LC_ALL, ""), nullptr) << var;
        error_texts_follow_environment();
        ::unsetenv(var);
        EXPECT_EQ(error_text(ENOENT), c_text) << var;
        error_texts_follow_current_locale();
    }
}

} // namespace
} // namespace tavlo::sys
