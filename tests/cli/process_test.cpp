// The real executable: standard input from a pipe or a FIFO, COLUMNS, the two output streams, and
// write errors that must not change the exit code.

#include "client_support.hpp"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavlo::cli {
namespace {

using namespace testing;

class ProcessTest : public ::testing::Test {
protected:
    ProcessTest()
        : m_dir("tavlo-cli-process") {
        write_file(m_dir.path() / "a.txt", "one\ntwo\n");
        write_file(m_dir.path() / "b.txt", "one\n2\n");
    }
    // Runs tavlo-cli in the temporary folder with a clean environment; `prefix` may add variables and
    // redirections.
    Command cli(const std::string& args, const std::string& env = "", const std::string& redirect = "") {
        return run_shell("cd '" + m_dir.path().string() + "' && env -i PATH=/usr/bin:/bin " + env + " '" +
                         tavlo_cli_path() + "' " + args + " " + redirect);
    }
    TempDir m_dir;
};

TEST_F(ProcessTest, StandardInputFromAPipeAndAFifo) {
    Command piped = run_shell("printf 'one\\nthree\\n' | (cd '" + m_dir.path().string() + "' && '" +
                              tavlo_cli_path() + "' - a.txt)");
    EXPECT_EQ(piped.exit_code, 1);
    EXPECT_EQ(piped.output, "--- -\n+++ a.txt\n@@ -1,2 +1,2 @@\n one\n-three\n+two\n");

    ASSERT_EQ(mkfifo((m_dir.path() / "fifo").c_str(), 0600), 0);
    Command fifo = run_shell("cd '" + m_dir.path().string() + "' && (printf 'one\\ntwo\\n' > fifo &) && '" +
                             tavlo_cli_path() + "' a.txt - < fifo");
    EXPECT_EQ(fifo.exit_code, 0);
    EXPECT_EQ(fifo.output, "");
}

TEST_F(ProcessTest, StandardInputThatCannotBeRead) {
    Command folder = cli("- a.txt", "", "< / 2>&1");
    EXPECT_EQ(folder.exit_code, 2);
    EXPECT_EQ(folder.output, "tavlo-cli: could not read standard input: " + std::string(strerror(EISDIR)) +
                                 " (os error 21)\n");
    Command closed = cli("a.txt -", "", "<&- 2>&1");
    EXPECT_EQ(closed.exit_code, 2);
    EXPECT_EQ(closed.output, "tavlo-cli: could not read standard input: " + std::string(strerror(EBADF)) +
                                 " (os error 9)\n");
    Command empty = cli("- a.txt", "", "< /dev/null");
    EXPECT_EQ(empty.exit_code, 1);
    EXPECT_EQ(empty.output, "--- -\n+++ a.txt\n@@ -0,0 +1,2 @@\n+one\n+two\n");
}

TEST_F(ProcessTest, ErrorsGoToStandardErrorOnly) {
    Command missing = cli("a.txt nowhere.txt", "LANG=C", "2>&1 >/dev/null");
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_EQ(missing.output, "tavlo-cli: Could not read nowhere.txt: the file does not exist\n");
    Command stdout_only = cli("a.txt nowhere.txt", "LANG=C", "2>/dev/null");
    EXPECT_EQ(stdout_only.output, "");

    Command refused = cli("-W 5 a.txt b.txt", "LANGUAGE=nl:en", "2>&1");
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.output,
              "tavlo-cli: --width moet 20 of meer zijn\nZie tavlo-cli --help voor details.\n");
}

TEST_F(ProcessTest, ColumnsSetsTheSideBySideWidth) {
    Command narrow = cli("-y a.txt b.txt", "COLUMNS=+30");
    EXPECT_EQ(narrow.exit_code, 1);
    // d = 1, c = (30 - 7) / 2 = 11: cells of 13 columns.
    EXPECT_EQ(narrow.output, "a.txt           b.txt\n"
                             "1 one           1 one\n"
                             "2 two         | 2 2\n");
    // An unusable COLUMNS is ignored; a file is no terminal, so the width is 120.
    Command wide = cli("-y a.txt b.txt", "COLUMNS=30x");
    // c = (120 - 7) / 2 = 56: the right name starts after a 58-column cell and three spaces.
    EXPECT_EQ(wide.output.find('\n'), 58 + 3 + std::string("b.txt").size()) << wide.output;
}

TEST_F(ProcessTest, NoColourOnAFileUnlessAsked) {
    EXPECT_EQ(cli("a.txt b.txt", "TERM=xterm").output.find('\x1b'), std::string::npos);
    EXPECT_NE(
        cli("--color=always a.txt b.txt", "NO_COLOR=1").output.find("\x1b[31m-\x1b[7mtwo\x1b[27m\x1b[0m"),
        std::string::npos);
}

TEST_F(ProcessTest, AReaderThatGoesAwayKeepsTheExitCodeAndTheErrorStream) {
    std::string big;
    for (int i = 0; i < 20000; ++i)
        big += "line " + std::to_string(i) + "\n";
    write_file(m_dir.path() / "big.txt", big);
    // The pipe is closed after the first byte; the exit code of tavlo-cli comes out through PIPESTATUS.
    Command piped = run_shell("cd '" + m_dir.path().string() + "' && bash -c \"'" + tavlo_cli_path() +
                              "' a.txt big.txt | head -c 1 >/dev/null; echo \\${PIPESTATUS[0]}\"");
    EXPECT_EQ(piped.output, "1\n");
}

TEST_F(ProcessTest, AClosedStandardOutputKeepsTheExitCode) {
    EXPECT_EQ(cli("a.txt b.txt", "", ">&-").exit_code, 1);
    EXPECT_EQ(cli("a.txt a.txt", "", ">&-").exit_code, 0);
    EXPECT_EQ(cli("--version", "", ">/dev/full").exit_code, 0);
}

} // namespace
} // namespace tavlo::cli
