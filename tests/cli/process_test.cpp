// The real executable: standard input from a pipe or a FIFO, COLUMNS, the two output streams, write
// errors, a report written in pieces, running out of memory.

#include "cli/run.hpp"
#include "client_support.hpp"

#include <cerrno>
#include <csignal>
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
    ScratchFolder m_dir;
};

TEST_F(ProcessTest, StandardInputFromAPipeAFifoAndAFileReadInPart) {
    Command piped = run_shell("printf 'one\\nthree\\n' | (cd '" + m_dir.path().string() + "' && '" +
                              tavlo_cli_path() + "' - a.txt)");
    EXPECT_EQ(piped.exit_code, 1);
    EXPECT_EQ(piped.output, "--- -\n+++ a.txt\n@@ -1,2 +1,2 @@\n one\n-three\n+two\n");

    ASSERT_EQ(mkfifo((m_dir.path() / "fifo").c_str(), 0600), 0);
    Command fifo = run_shell("cd '" + m_dir.path().string() + "' && (printf 'one\\ntwo\\n' > fifo &) && '" +
                             tavlo_cli_path() + "' a.txt - < fifo");
    EXPECT_EQ(fifo.exit_code, 0);
    EXPECT_EQ(fifo.output, "");

    // A file that someone before us has read in part: the rest of it, from where they stopped.
    write_file(m_dir.path() / "c.txt", "zero\none\nthree\n");
    Command rest =
        run_shell("cd '" + m_dir.path().string() + "' && (dd bs=5 count=1 of=/dev/null 2>/dev/null; '" +
                  tavlo_cli_path() + "' - a.txt) < c.txt");
    EXPECT_EQ(rest.exit_code, 1);
    EXPECT_EQ(rest.output, "--- -\n+++ a.txt\n@@ -1,2 +1,2 @@\n one\n-three\n+two\n");
}

TEST_F(ProcessTest, StandardInputThatCannotBeRead) {
    Command folder = cli("- a.txt", "", "< / 2>&1");
    EXPECT_EQ(folder.exit_code, 2);
    EXPECT_EQ(folder.output, "tavlo-cli: could not read standard input: " + std::string(strerror(EISDIR)) +
                                 " (os error 21)\n");
    // Closed, whatever the other side is: a small file read whole, a large text file mapped or a large
    // binary one kept open. The file must not take the closed descriptor's number and be read again as "-".
    write_file(m_dir.path() / "big.txt", std::string(3 << 20, 'x') + "\n");
    write_file(m_dir.path() / "big.bin", std::string(3 << 20, '\0'));
    for (const std::string left : {"a.txt", "big.txt", "big.bin"}) {
        Command closed = cli(left + " -", "", "<&- 2>&1");
        EXPECT_EQ(closed.exit_code, 2) << left;
        EXPECT_EQ(closed.output, "tavlo-cli: could not read standard input: " + std::string(strerror(EBADF)) +
                                     " (os error 9)\n")
            << left;
    }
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

// A report of about 3 MB: larger than one piece of a streamed report.
std::string many_lines(std::string_view tag) {
    std::string text;
    for (int i = 0; i < 120000; ++i)
        text += std::string(tag) + " line " + std::to_string(i) + "\n";
    return text;
}

TEST_F(ProcessTest, AReaderThatGoesAwayKeepsTheExitCodeAndTheErrorStream) {
    write_file(m_dir.path() / "big.txt", many_lines("left"));
    write_file(m_dir.path() / "big2.txt", many_lines("right"));
    // The pipe is closed after the first byte; the exit code of tavlo-cli comes out through PIPESTATUS,
    // its standard error after it.
    for (const char* args : {"a.txt big.txt", "big.txt big2.txt", "-y big.txt big2.txt"}) {
        Command piped =
            run_shell("cd '" + m_dir.path().string() + "' && bash -c \"'" + tavlo_cli_path() + "' " + args +
                      " 2>err | head -c 1 >/dev/null; echo \\${PIPESTATUS[0]}; cat err\"");
        EXPECT_EQ(piped.output, "1\n") << args;
    }
}

TEST_F(ProcessTest, FailedWritesEndWithAMessageAndExitCode2) {
    write_file(m_dir.path() / "big.txt", many_lines("left"));
    write_file(m_dir.path() / "big2.txt", many_lines("right"));
    const std::string full =
        "tavlo-cli: could not write standard output: " + std::string(strerror(ENOSPC)) + " (os error 28)\n";
    const std::string closed =
        "tavlo-cli: could not write standard output: " + std::string(strerror(EBADF)) + " (os error 9)\n";
    const std::string too_large =
        "tavlo-cli: could not write standard output: " + std::string(strerror(EFBIG)) + " (os error 27)\n";
    // A report past the file-size limit, with SIGXFSZ at its default as a shell leaves it (the shells
    // that start the runs take it from this process).
    std::signal(SIGXFSZ, SIG_DFL);
    const std::string limited = "prlimit --fsize=4096 ";
    struct Case {
        const char* args;
        const char* redirect;
        int exit_code;
        std::string error;
        bool size_limit = false;
    };
    const Case cases[] = {
        {"a.txt b.txt", ">/dev/full", 2, full},
        {"--version", ">/dev/full", 2, full},
        {"--color=always a.txt b.txt", ">/dev/full", 2, full},
        {"-r . .", ">/dev/full", 0, ""}, // nothing to write
        {"a.txt a.txt", ">/dev/full", 0, ""},
        {"a.txt b.txt", ">&-", 2, closed},
        {"a.txt a.txt", ">&-", 0, ""},
        // Streamed in pieces: the first failed piece ends the writing, and it is reported once.
        {"big.txt big2.txt", ">/dev/full", 2, full},
        {"-y big.txt big2.txt", ">/dev/full", 2, full},
        {"big.txt big2.txt", ">report", 2, too_large, true},
        {"-y --color=always big.txt big2.txt", ">report", 2, too_large, true},
        {"-r . .", ">report", 0, "", true},
        // A run-time error has its own message; there is no report to fail on.
        {"a.txt nowhere.txt", ">/dev/full", 2,
         "tavlo-cli: Could not read nowhere.txt: the file does not exist\n"},
    };
    for (const Case& c : cases) {
        Command run =
            cli(c.args, c.size_limit ? "LANG=C " + limited : "LANG=C", std::string("2>&1 ") + c.redirect);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.args << " " << c.redirect;
        EXPECT_EQ(run.output, c.error) << c.args << " " << c.redirect;
        if (c.size_limit && c.exit_code == 2) {
            EXPECT_EQ(std::filesystem::file_size(m_dir.path() / "report"), 4096u) << c.args;
        }
    }
}

TEST_F(ProcessTest, AStreamedReportIsTheWholeReport) {
    write_file(m_dir.path() / "big.txt", many_lines("left"));
    std::string right = many_lines("right");
    right.insert(right.size() / 2, std::string(3 << 20, 'x') + "\n"); // one line longer than a piece
    write_file(m_dir.path() / "big2.txt", right);
    // Folder reports stream entry by entry, coloured or not: lines of entries and file reports
    // around a file report larger than a piece.
    std::filesystem::create_directories(m_dir.path() / "L");
    std::filesystem::create_directories(m_dir.path() / "R");
    write_file(m_dir.path() / "L" / "a.txt", "a\n");
    write_file(m_dir.path() / "R" / "a.txt", "A\n");
    write_file(m_dir.path() / "L" / "big.txt", many_lines("left"));
    write_file(m_dir.path() / "R" / "big.txt", right);
    write_file(m_dir.path() / "L" / "gone.txt", "g\n");
    write_file(m_dir.path() / "R" / "z.txt", "z\n");
    const std::vector<std::vector<std::string>> cases = {{"-u", "big.txt", "big2.txt"},
                                                         {"-U", "0", "big2.txt", "big.txt"},
                                                         {"-y", "-W", "200", "big.txt", "big2.txt"},
                                                         {"-y", "--color=always", "big.txt", "big2.txt"},
                                                         {"-u", "--color=always", "big2.txt", "big.txt"},
                                                         {"-r", "L", "R"},
                                                         {"-r", "-y", "--color=always", "R", "L"}};
    for (const auto& args : cases) {
        std::string line;
        for (const std::string& arg : args)
            line += arg + " ";
        Command piped = cli(line, "", "| cat");
        Command to_file = cli(line, "", "> out.txt; echo $?");
        // The same run in this process, without standard output to stream to, keeps the whole report.
        const std::filesystem::path cwd = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
        CliEnv env;
        env.stdin = [] { return sys::expected<std::string, sys::FsError>(std::string()); };
        const CliOutput whole = run_cli(args, env);
        std::filesystem::current_path(cwd);
        ASSERT_GT(whole.stdout.size(), std::size_t(2) << 20) << line;
        EXPECT_EQ(whole.exit_code, 1u);
        EXPECT_TRUE(piped.output == whole.stdout) << line;
        EXPECT_EQ(to_file.output, "1\n") << line;
        EXPECT_TRUE(read_file(m_dir.path() / "out.txt") == whole.stdout) << line;
    }
}

TEST_F(ProcessTest, RunningOutOfMemoryEndsWithOneLine) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers cannot run under an address-space limit";
#endif
    std::filesystem::create_directories(m_dir.path() / "left");
    std::filesystem::create_directories(m_dir.path() / "right");
    std::filesystem::create_symlink("/dev/zero", m_dir.path() / "left" / "zero");
    write_file(m_dir.path() / "right" / "zero", "");
    // Files larger than the address space allows, in a tree.
    for (const char* side : {"huge-left", "huge-right"}) {
        std::filesystem::create_directories(m_dir.path() / side);
        write_file(m_dir.path() / side / "big", "");
        std::filesystem::resize_file(m_dir.path() / side / "big", std::uintmax_t(1) << 30);
    }
    struct Case {
        const char* args;
        const char* redirect;
        std::string error;
        int code;
        std::string out;
    };
    const Case cases[] = {
        {"/dev/zero a.txt", "", "tavlo-cli: out of memory while reading /dev/zero\n", 2, ""},
        {"a.txt /dev/zero", "", "tavlo-cli: out of memory while reading /dev/zero\n", 2, ""},
        {"a.txt -", "< /dev/zero", "tavlo-cli: out of memory while reading standard input\n", 2, ""},
        {"--git-external p /dev/zero 1 100644 a.txt 2 100644", "",
         "tavlo-cli: out of memory while reading /dev/zero\n", 2, ""},
        // In a tree, a device without end is read no further than a limit, and a file that does not fit
        // is an entry that cannot be compared: neither ends the run, and both are named.
        {"-r left right", "", "", 1,
         "Cannot compare: zero (Could not read left/zero: File too large (os error 27))\n"},
        {"-r huge-left huge-right", "", "", 1,
         "Cannot compare: big (Could not read huge-left/big: Cannot allocate memory (os error 12))\n"},
    };
    for (const Case& c : cases) {
        // The limit of the address space makes the allocation fail where the machine would otherwise
        // give memory it does not have. Standard output goes to a file, to be sure it stays empty.
        Command run =
            run_shell("cd '" + m_dir.path().string() +
                      "' && (ulimit -v 524288 && LANG=C LANGUAGE= LC_ALL= LC_MESSAGES= '" + tavlo_cli_path() +
                      "' " + c.args + " " + c.redirect + " 2>&1 >out.txt; echo $?; cat out.txt)");
        EXPECT_EQ(run.output, c.error + std::to_string(c.code) + "\n" + c.out) << c.args;
    }
}

TEST_F(ProcessTest, BriefFolderRunsDecideBinaryPairsWithoutReadingThemWhole) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers cannot run under an address-space limit";
#endif
    // Sparse binary files of 16 GiB: far more than the address space allows, so only a comparison that
    // stops at the first difference, or at differing sizes, gets through.
    const std::uintmax_t huge = std::uintmax_t(16) << 30;
    struct Case {
        const char* name;
        std::string left_head, right_head;
        std::uintmax_t right_size;
    };
    const Case cases[] = {
        {"early", std::string("\0abc", 4), std::string("\0abd", 4), huge},
        {"sizes", std::string("\0abc", 4), std::string("\0abc", 4), huge / 2},
    };
    for (const Case& c : cases) {
        const std::filesystem::path left = m_dir.path() / c.name / "left",
                                    right = m_dir.path() / c.name / "right";
        std::filesystem::create_directories(left);
        std::filesystem::create_directories(right);
        write_file(left / "disk.img", c.left_head);
        write_file(right / "disk.img", c.right_head);
        std::filesystem::resize_file(left / "disk.img", huge);
        std::filesystem::resize_file(right / "disk.img", c.right_size);
        Command run =
            run_shell("cd '" + m_dir.path().string() + "' && (ulimit -v 524288 && '" + tavlo_cli_path() +
                      "' -r -q " + c.name + "/left " + c.name + "/right 2>&1; echo $?)");
        EXPECT_EQ(run.output, "1\n") << c.name;
        std::filesystem::remove_all(m_dir.path() / c.name);
    }
}

TEST_F(ProcessTest, FoldersAreComparedByTheProgramItself) {
    // The in-process tests cover the folder report; this runs the program as built, with its own
    // allocator, through the sorting of a folder walk.
    for (const char* side : {"left", "right"}) {
        std::filesystem::create_directories(m_dir.path() / side / "sub");
        for (int i = 0; i < 40; ++i)
            write_file(m_dir.path() / side / ("f" + std::to_string(i) + ".txt"), "same\n");
    }
    write_file(m_dir.path() / "left" / "sub" / "x.txt", "one\n");
    write_file(m_dir.path() / "right" / "sub" / "x.txt", "two\n");
    Command run = cli("-r left right", "LANG=C", "2>&1");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output, "--- left/sub/x.txt\n+++ right/sub/x.txt\n@@ -1 +1 @@\n-one\n+two\n");
}

} // namespace
} // namespace tavlo::cli
