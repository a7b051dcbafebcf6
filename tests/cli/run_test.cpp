// The driver: inputs, read errors, special files, exit codes, colour and width choice.

#include "cli_test_support.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/sys/no_dac_override.hpp"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavlo::cli {
namespace {

using catalog::Lang;
using testing::plain_env;
using testing::run;

namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
protected:
    // Each test works in a folder of its own, by relative paths.
    void SetUp() override { ASSERT_EQ(chdir(m_dir.path().c_str()), 0); }
    static void write(const std::string& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    const test_support::ScratchFolder m_dir{"tavlo-cli-run"};
};

TEST_F(RunTest, ExitCodesFollowTheOutcome) {
    write("a.txt", "x\ny\n");
    write("b.txt", "x\nz\n");
    EXPECT_EQ(run({"a.txt", "a.txt"}).exit_code, 0u);
    EXPECT_EQ(run({"a.txt", "a.txt"}).stdout, "");
    EXPECT_EQ(run({"a.txt", "b.txt"}).exit_code, 1u);
    EXPECT_EQ(run({"-q", "a.txt", "b.txt"}).exit_code, 1u);
    EXPECT_EQ(run({"--stat", "a.txt", "a.txt"}).exit_code, 0u);
    EXPECT_EQ(run({"a.txt"}).exit_code, 2u);
    EXPECT_EQ(run({"--git-external", "p", "a.txt", "0", "100644", "b.txt", "1", "100644"}).exit_code, 0u);
}

TEST_F(RunTest, AnUnterminatedLastLineThatIsNotItsPartnersLastShowsAsChangedInTheUnifiedFormat) {
    // Both sides lack the final line break; the right's last line is the left's second of three. As a
    // context line it could not carry the right side's marker alone.
    write("three.txt", "a\nb\nc");
    write("two.txt", "a\nb");
    const CliOutput unified = run({"-U0", "three.txt", "two.txt"});
    EXPECT_EQ(unified.exit_code, 1u);
    EXPECT_EQ(unified.stdout,
              "--- three.txt\n+++ two.txt\n@@ -2,2 +2 @@\n-b\n-c\n\\ No newline at end of file\n"
              "+b\n\\ No newline at end of file\n");
    EXPECT_EQ(run({"two.txt", "three.txt"}).stdout,
              "--- two.txt\n+++ three.txt\n@@ -1,2 +1,3 @@\n a\n-b\n\\ No newline at end of file\n+b\n+c\n"
              "\\ No newline at end of file\n");
    // The summary counts the rows as compared.
    EXPECT_NE(run({"--stat", "three.txt", "two.txt"}).stdout.find("0 lines changed, 1 line removed"),
              std::string::npos);
    // Partners that are both unterminated last lines stay a context line.
    write("other.txt", "x\nb");
    EXPECT_EQ(run({"two.txt", "other.txt"}).stdout,
              "--- two.txt\n+++ other.txt\n@@ -1,2 +1,2 @@\n-a\n+x\n b\n\\ No newline at end of file\n");
}

TEST_F(RunTest, ReadErrorsStopTheRunWithTheirMessage) {
    write("a.txt", "x\n");
    fs::create_directory("folder");
    struct Case {
        std::vector<std::string> args;
        std::string stderr_text;
    };
    const Case cases[] = {
        {{"missing.txt", "also-missing.txt"},
         "tavlo-cli: Could not read missing.txt: the file does not exist\n"},
        {{"a.txt", "missing.txt"}, "tavlo-cli: Could not read missing.txt: the file does not exist\n"},
        {{"a.txt/inside", "a.txt"}, "tavlo-cli: Could not read a.txt/inside: the file does not exist\n"},
        {{"folder", "a.txt"}, "tavlo-cli: folder is a folder. Add -r to compare folders\n"},
        {{"--lang", "ja", "a.txt", "folder"},
         "tavlo-cli: folder はフォルダです。フォルダどうしを比べるには -r を付けてください\n"},
        {{"-r", "a.txt", "folder"}, "tavlo-cli: The left path a.txt is not a folder\n"},
        {{"-r", "folder", "nowhere"}, "tavlo-cli: The right path nowhere is not a folder\n"},
        {{"--git-external", "p", "missing", "0", "100644", "a.txt", "1", "100644"},
         "tavlo-cli: Could not read missing: the file does not exist\n"},
        {{"bad\xff.txt", "a.txt"},
         "tavlo-cli: Could not read bad\xef\xbf\xbd.txt: the file does not exist\n"},
    };
    for (const Case& c : cases) {
        CliOutput out = run(c.args);
        EXPECT_EQ(out.stdout, "") << ::testing::PrintToString(c.args);
        EXPECT_EQ(out.stderr, c.stderr_text) << ::testing::PrintToString(c.args);
        EXPECT_EQ(out.exit_code, 2u) << ::testing::PrintToString(c.args);
    }
}

TEST_F(RunTest, ReasonsOfReadErrors) {
    const auto& cli = catalog::cli_texts(Lang::en);
    const auto& gui = catalog::gui_texts(Lang::en);
    EXPECT_EQ(read_error_text(cli, gui, "f", sys::fs_error(EACCES)), "Could not read f: permission denied");
    EXPECT_EQ(read_error_text(cli, gui, "f", sys::fs_error(EPERM)), "Could not read f: permission denied");
    EXPECT_EQ(read_error_text(cli, gui, "f", sys::fs_error(ENOTDIR)),
              "Could not read f: the file does not exist");
    EXPECT_EQ(read_error_text(cli, gui, "f", sys::fs_error(EIO)),
              "Could not read f: " + std::string(strerror(EIO)) + " (os error 5)");
}

TEST_F(RunTest, SpecialFilesAreReadLikeFiles) {
    write("a.txt", "");
    // /dev/null is an empty file.
    EXPECT_EQ(run({"/dev/null", "a.txt"}).exit_code, 0u);
    // A FIFO on the command line is read to its end.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    pid_t child = fork();
    if (child == 0) {
        std::ofstream("pipe") << "from the pipe\n";
        _exit(0);
    }
    CliOutput out = run({"pipe", "a.txt"});
    waitpid(child, nullptr, 0);
    EXPECT_EQ(out.exit_code, 1u);
    EXPECT_NE(out.stdout.find("-from the pipe\n"), std::string::npos);
}

TEST_F(RunTest, ColouredSideBySideOfManyChangedRowsHighlightsEveryRow) {
    // Enough changed rows for their segments to be built ahead on worker threads, chunk by chunk.
    constexpr std::size_t rows = 3000;
    std::string left, right, want;
    for (std::size_t n = 1; n <= rows; ++n) {
        const std::string key = "key " + std::to_string(n) + " ";
        left += key + "old\n";
        right += key + "new\n";
        // d = 4, c = (60 - 13) / 2 = 23.
        const std::string number = std::string(4 - std::to_string(n).size(), ' ') + std::to_string(n);
        want +=
            number + " \x1b[31m" + key + "\x1b[7mold\x1b[27m\x1b[0m" + std::string(23 - key.size() - 3, ' ');
        want += " \x1b[36m|\x1b[0m " + number + " \x1b[32m" + key + "\x1b[7mnew\x1b[27m\x1b[0m\n";
    }
    write("a.txt", left);
    write("b.txt", right);
    const CliOutput out = run({"-y", "--color=always", "-W", "60", "a.txt", "b.txt"});
    ASSERT_EQ(out.exit_code, 1u);
    const std::size_t body = out.stdout.find('\n') + 1;
    EXPECT_EQ(out.stdout.substr(body), want);
}

TEST_F(RunTest, LargeBinaryFilesComparedInPiecesReportAsIfReadWhole) {
    // Above a megabyte a binary pair is compared piece by piece from the files; the folder report reads
    // them whole. Both must say the same, at the borders of the pieces too.
    std::string base(3u << 20, '\0');
    std::mt19937 rng(5);
    for (char& c : base)
        c = static_cast<char>(rng() % 3);
    constexpr std::size_t piece = 256u << 10;
    struct Case {
        const char* what;
        std::vector<std::size_t> flips; // positions changed on the right
        std::size_t right_size;
    };
    const Case cases[] = {
        {"equal", {}, base.size()},
        {"a run across a piece border", {piece - 1, piece, 2 * piece + 7}, base.size()},
        {"one byte at a border of the smaller first pieces of -q", {48u << 10}, base.size()},
        {"the last byte before the pieces of -q grow", {(2u << 20) - 1}, base.size()},
        {"the first byte of the first grown piece of -q", {2u << 20}, base.size()},
        {"one byte just before the end", {base.size() - 5}, base.size()},
        {"a run up to the common end, right longer", {base.size() - 2, base.size() - 1}, base.size() + piece},
        {"right shorter by pieces", {10}, base.size() - 2 * piece},
        {"right one byte shorter", {}, base.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string right = base;
        for (std::size_t at : c.flips)
            right[at] = static_cast<char>(right[at] ^ 0x40);
        right.resize(c.right_size, '\x01');
        fs::remove_all("l");
        fs::remove_all("r");
        fs::create_directories("l");
        fs::create_directories("r");
        write("l/x.bin", base);
        write("r/x.bin", right);
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{}, {"--hex"}, {"--hex", "-U1", "--color=always"}, {"-q"}}) {
            std::vector<std::string> files = options, folders = options;
            files.insert(files.end(), {"l/x.bin", "r/x.bin"});
            folders.insert(folders.end(), {"-r", "l", "r"});
            const CliOutput piecewise = run(files);
            const CliOutput whole = run(folders);
            EXPECT_EQ(piecewise.stdout, whole.stdout);
            EXPECT_EQ(piecewise.exit_code, c.flips.empty() && c.right_size == base.size() ? 0u : 1u);
            EXPECT_EQ(piecewise.exit_code, whole.exit_code);
        }
    }
    const CliOutput stat = run({"--stat", "l/x.bin", "r/x.bin"});
    EXPECT_EQ(stat.stdout, "Left: l/x.bin (3,145,728 bytes)\nRight: r/x.bin (3,145,727 bytes)\n"
                           "Differs from byte 0x002FFFFF (3145727). Different bytes: 1 byte (1 range)\n");
}

TEST_F(RunTest, ALargeBinarySideIsReadAsItWasWhenItWasOpened) {
    // The left file is open and measured before standard input is read: there another program cuts it
    // shorter or makes it grow. A cut side ends the run with its message; a grown one reads as measured.
    std::string bytes(3u << 20, '\x01');
    bytes[0] = '\0';
    const std::string cut =
        "tavlo-cli: Could not read big.bin: the file was cut short while it was being compared\n";
    struct Case {
        const char* what;
        std::uintmax_t size_then;
        std::vector<std::string> options;
        std::string stdout;
        std::string stderr;
        unsigned exit_code;
    };
    const Case cases[] = {
        {"cut, summary", 1u << 20, {"--stat"}, "", cut, 2},
        {"cut, quiet", 1u << 20, {"-q"}, "", cut, 2},
        {"cut to nothing", 0, {}, "", cut, 2},
        {"grown, summary",
         6u << 20,
         {"--stat"},
         "Left: big.bin (3,145,728 bytes)\nRight: - (3,145,728 bytes)\nNo differences\n",
         "",
         0},
        {"grown, quiet", 6u << 20, {"-q"}, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("big.bin", bytes);
        CliEnv env = plain_env();
        env.stdin = [&] {
            fs::resize_file("big.bin", c.size_then);
            return sys::expected<std::string, sys::FsError>(bytes);
        };
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"big.bin", "-"});
        const CliOutput out = run(args, env);
        EXPECT_EQ(out.stdout, c.stdout);
        EXPECT_EQ(out.stderr, c.stderr);
        EXPECT_EQ(out.exit_code, c.exit_code);
    }
}

TEST_F(RunTest, LargeFilesGiveTheReportsOfFilesReadWhole) {
    // Above a megabyte a side whose first bytes look like text is mapped, not read; standard input is
    // always read. Each pair is run as files, then with either side from standard input, under the same
    // labels: every report must be the same.
    std::string ascii, other;
    for (int n = 0; n < 60000; ++n) { // 1.4 MB and more
        ascii += "line " + std::to_string(n) + " of the text\n";
        other += "ligne " + std::to_string(n) +
                 (n % 9 == 0 ? " \u00e9t\u00e9 \u65e5\u672c\r\n" : " \u00e0 part\r\n");
    }
    std::string edited = ascii;
    edited.replace(edited.size() / 2, 4, "LINE");
    std::string binary = ascii;
    binary[100] = '\0';
    struct Case {
        const char* what;
        std::string left;
        std::string right;
    };
    const Case cases[] = {
        {"ASCII", ascii, edited},
        {"UTF-8 with CR LF against ASCII", other, ascii},
        {"a UTF-8 mark", "\xEF\xBB\xBF" + ascii, edited},
        {"not UTF-8", ascii + "\x82\xA0\n", edited},
        {"a mark before bytes that are not UTF-8", "\xEF\xBB\xBF" + ascii + "\xFF\n", ascii},
        {"text against a small binary file", ascii, std::string("\0\1\2", 3)},
        {"text against a large binary file", edited, binary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("l.txt", c.left);
        write("r.txt", c.right);
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{"-u"}, {"--stat"}, {"-q"}, {"-y", "--color=always", "-W", "90"}}) {
            auto with = [&](std::string left, std::string right) {
                std::vector<std::string> args = options;
                args.insert(args.end(), {"-L", "left", "-L", "right", std::move(left), std::move(right)});
                return args;
            };
            CliEnv env = plain_env();
            const CliOutput files = run(with("l.txt", "r.txt"), env);
            env.stdin = [&c] { return sys::expected<std::string, sys::FsError>(c.left); };
            const CliOutput left_read = run(with("-", "r.txt"), env);
            env.stdin = [&c] { return sys::expected<std::string, sys::FsError>(c.right); };
            const CliOutput right_read = run(with("l.txt", "-"), env);
            EXPECT_EQ(files.exit_code, 1u);
            EXPECT_EQ(files.stderr, "");
            for (const CliOutput* read : {&left_read, &right_read}) {
                EXPECT_EQ(read->stdout, files.stdout);
                EXPECT_EQ(read->exit_code, files.exit_code);
            }
        }
    }
}

TEST_F(RunTest, StandardInputIsReadOnlyForADash) {
    write("a.txt", "one\n");
    int calls = 0;
    CliEnv env = plain_env();
    env.stdin = [&calls] {
        ++calls;
        return sys::expected<std::string, sys::FsError>(std::string("two\n"));
    };
    CliOutput out = run({"-", "a.txt"}, env);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(out.stdout, "--- -\n+++ a.txt\n@@ -1 +1 @@\n-two\n+one\n");
    out = run({"-L", "stdin", "a.txt", "-"}, env);
    EXPECT_EQ(out.stdout, "--- stdin\n+++ -\n@@ -1 +1 @@\n-one\n+two\n");
    run({"a.txt", "a.txt"}, env);
    EXPECT_EQ(calls, 2);

    env.stdin = [] { return sys::expected<std::string, sys::FsError>(sys::unexpected(sys::fs_error(EIO))); };
    out = run({"-", "a.txt"}, env);
    EXPECT_EQ(out.stderr,
              "tavlo-cli: could not read standard input: " + std::string(strerror(EIO)) + " (os error 5)\n");
    EXPECT_EQ(out.exit_code, 2u);
}

TEST_F(RunTest, ContentThatIsNotUtf8IsShiftJisText) {
    write("latin1.txt", "caf\xe9\n");
    write("a.txt", "cafe\n");
    CliOutput out = run({"--stat", "latin1.txt", "a.txt"});
    EXPECT_EQ(out.exit_code, 1u);
    EXPECT_NE(out.stdout.find("Left: latin1.txt (Shift_JIS, LF, 1 line)"), std::string::npos) << out.stdout;
}

TEST_F(RunTest, NamesThatAreNotUtf8AreShownWithReplacementCharacters) {
    const std::string raw = "caf\xe9.txt";
    write(raw, "x\n");
    write("a.txt", "y\n");
    CliOutput out = run({raw, "a.txt"});
    EXPECT_EQ(out.stdout, "--- caf\xef\xbf\xbd.txt\n+++ a.txt\n@@ -1 +1 @@\n-x\n+y\n");

    fs::create_directories("l");
    fs::create_directories("r");
    write("l/" + raw, "old\n");
    write("r/" + raw, "new\n");
    out = run({"-r", "l", "r"});
    EXPECT_EQ(out.stderr, "");
    EXPECT_EQ(out.stdout, "--- l/caf\xef\xbf\xbd.txt\n+++ r/caf\xef\xbf\xbd.txt\n@@ -1 +1 @@\n-old\n+new\n");
    EXPECT_EQ(out.exit_code, 1u);
}

TEST_F(RunTest, ControlCharactersInNamesAndCellsAreShownVisibly) {
    // A name with a line break must not forge a report line, nor an escape sequence reach the terminal.
    fs::create_directories("l");
    fs::create_directories("r");
    write("l/a\nOnly on the left: forged", "x\n");
    write("r/b\x1b]0;title\x07", "x\n");
    write("l/c\xc2\x9b", "old\n");
    write("r/c\xc2\x9b", "new\n");
    CliOutput out = run({"-r", "--stat", "l", "r"});
    EXPECT_EQ(out.stdout, "Only on the left: a^JOnly on the left: forged\n"
                          "Only on the right: b^[]0;title^G\n"
                          "Changed: c\\u{9B} (1 line changed, 0 lines removed, 0 lines added)\n"
                          "Total: 1 changed, 1 added, 1 removed, 0 other (0 same)\n");
    out = run({"-r", "-y", "-W", "40", "l", "r"});
    EXPECT_NE(out.stdout.find("l/c\\u{9B}"), std::string::npos) << out.stdout;
    EXPECT_EQ(out.stdout.find('\x1b'), std::string::npos) << out.stdout;

    // The side-by-side cells show the content's controls; a cut never leaves a sequence open.
    write("a.txt", "same\n\x1b]0;title\x07 and more\bX\n");
    write("b.txt", "same\nplain\n");
    out = run({"-y", "-W", "40", "a.txt", "b.txt"});
    EXPECT_EQ(out.stdout, "a.txt                b.txt\n"
                          "1 same               1 same\n"
                          "2 ^[]0;title^G an~ | 2 plain\n");
    out = run({"-y", "-W", "40", "--color=always", "a.txt", "b.txt"});
    for (std::size_t at = out.stdout.find('\x1b'); at != std::string::npos;
         at = out.stdout.find('\x1b', at + 1)) {
        const std::size_t end = out.stdout.find_first_not_of("0123456789", at + 2);
        ASSERT_EQ(out.stdout[at + 1], '[') << out.stdout;
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(out.stdout[end], 'm') << out.stdout;
    }
    // The unified report stays a patch: its content lines are the lines as they are.
    EXPECT_NE(run({"a.txt", "b.txt"}).stdout.find("-\x1b]0;title\x07 and more\bX\n"), std::string::npos);
}

// Every place a name or an argument is written, for names that would move the cursor, retitle the
// terminal, forge patch lines or carry a stray byte. "{}" in the arguments stands for the name as it
// is, in the output for its visible form, and "{g}" for the way git quotes it.
TEST_F(RunTest, NamesAndArgumentsAreWrittenInTheirVisibleForm) {
    struct Name {
        std::string raw;
        std::string shown;
        std::string git;
    };
    const Name names[] = {
        {"x\x1b]0;pwned\x07", "x^[]0;pwned^G", "x\\033]0;pwned\\a"},
        {"n\n+++ forged\n@@ -1 +1 @@", "n^J+++ forged^J@@ -1 +1 @@", "n\\n+++ forged\\n@@ -1 +1 @@"},
        {"c\xc2\x9b", "c\\u{9B}", "c\\302\\233"},
        {"b\xff", "b\xef\xbf\xbd", "b\\377"},
    };
    struct Place {
        std::vector<std::string> args;
        std::string stdout_text;
        std::string stderr_text;
    };
    const Place places[] = {
        {{"{}", "b.txt"}, "--- {}\n+++ b.txt\n@@ -1 +1 @@\n-x\n+y\n", ""},
        {{"-L", "{}", "b.txt", "{}"}, "--- {}\n+++ {}\n@@ -1 +1 @@\n-y\n+x\n", ""},
        {{"-r", "l", "r"}, "--- l/{}\n+++ r/{}\n@@ -1 +1 @@\n-x\n+y\n", ""},
        {{"--stat", "{}", "b.txt"},
         "Left: {} (UTF-8, LF, 1 line)\nRight: b.txt (UTF-8, LF, 1 line)\n"
         "1 difference: 1 line changed, 0 lines removed, 0 lines added\n",
         ""},
        {{"--hex", "bin/{}", "b.bin"},
         "Binary files bin/{} and b.bin differ\nLeft: bin/{} (2 bytes)\nRight: b.bin (2 bytes)\n"
         "Differs from byte 0x00000001 (1). Different bytes: 1 byte (1 range)\n@@ 0x00000000 @@\n"
         "-00000000  00 01                                            |..              |\n"
         "+00000000  00 02                                            |..              |\n",
         ""},
        {{"--git-external", "{}", "{}", "0", "100644", "b.txt", "1", "100644"},
         "diff --git \"a/{g}\" \"b/{g}\"\n--- \"a/{g}\"\n+++ \"b/{g}\"\n@@ -1 +1 @@\n-x\n+y\n",
         ""},
        {{"--git-external", "{}"}, "* Unmerged file: \"{g}\"\n", ""},
        {{"missing/{}", "b.txt"}, "", "tavlo-cli: Could not read missing/{}: the file does not exist\n"},
        {{"-r", "{}", "l"}, "", "tavlo-cli: The left path {} is not a folder\n"},
        {{"--bogus{}", "a", "b"},
         "",
         "tavlo-cli: unknown option: --bogus{}\nSee tavlo-cli --help for details.\n"},
        {{"-W", "{}", "a", "b"},
         "",
         "tavlo-cli: the value '{}' of -W is not a number\nSee tavlo-cli --help for details.\n"},
    };
    auto replace_all = [](std::string text, std::string_view mark, const std::string& by) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
            text.replace(at, mark.size(), by);
        return text;
    };
    auto fill = [&](const std::string& text, const Name& name) {
        return replace_all(replace_all(text, "{g}", name.git), "{}", name.shown);
    };
    write("b.txt", "y\n");
    write("b.bin", std::string("\0\2", 2));
    for (const Name& name : names) {
        fs::remove_all("l");
        fs::remove_all("r");
        fs::remove_all("bin");
        fs::create_directories("l");
        fs::create_directories("r");
        fs::create_directories("bin");
        write(name.raw, "x\n");
        write("l/" + name.raw, "x\n");
        write("r/" + name.raw, "y\n");
        write("bin/" + name.raw, std::string("\0\1", 2));
        for (const Place& place : places) {
            std::vector<std::string> args;
            for (const std::string& arg : place.args)
                args.push_back(replace_all(arg, "{}", name.raw));
            const CliOutput out = run(args);
            EXPECT_EQ(out.stdout, fill(place.stdout_text, name)) << ::testing::PrintToString(args);
            EXPECT_EQ(out.stderr, fill(place.stderr_text, name)) << ::testing::PrintToString(args);
        }
        fs::remove(name.raw);
    }
}

TEST_F(RunTest, GitsModesAndExtraHeaderLinesAreShownInTheirVisibleForm) {
    // Git quotes the paths in its extra lines itself; whatever else they hold must not reach the terminal.
    write("b.txt", "y\n");
    const CliOutput out = run({"--git-external", "p", "/dev/null", "0", "100644", "b.txt", "1",
                               "100755\x1b[2J", "q", "rename from \"p\"\x1b]0;t\x07\n"});
    EXPECT_EQ(out.stdout, "diff --git a/p b/q\nnew file mode 100755^[[2J\nrename from \"p\"^[]0;t^G\n"
                          "--- /dev/null\n+++ b/q\n@@ -0,0 +1 @@\n+y\n");
}

TEST_F(RunTest, UnreadableFolderEntriesAreReportedInTheChosenLanguage) {
    // Dangling links on both sides: a file pair whose reads fail.
    fs::create_directories("l");
    fs::create_directories("r");
    fs::create_symlink("nowhere", "l/x");
    fs::create_symlink("nowhere", "r/x");
    CliOutput out = run({"-r", "l", "r"});
    EXPECT_EQ(out.stdout,
              "Cannot compare: x (Could not read l/x: " + std::string(strerror(ENOENT)) + " (os error 2))\n");
    EXPECT_EQ(out.exit_code, 1u);
    out = run({"-r", "--stat", "--lang", "nl", "l", "r"});
    EXPECT_EQ(out.stdout,
              "Kan niet vergelijken: x (Kan l/x niet lezen: " + std::string(strerror(ENOENT)) +
                  " (os error 2))\nTotaal: 0 gewijzigd, 0 toegevoegd, 0 verwijderd, 1 overig (0 gelijk)\n");
    EXPECT_EQ(run({"-r", "-q", "l", "r"}).stdout, "");
    // Nothing on the left and a link loop on the right: both reads fail, and the left one is told.
    fs::create_directories("l2");
    fs::create_directories("r2");
    fs::create_symlink("self", "r2/self");
    EXPECT_EQ(run({"-r", "l2", "r2"}).stdout, "Cannot compare: self (Could not read l2/self: " +
                                                  std::string(strerror(ENOENT)) + " (os error 2))\n");

    const auto& en = catalog::gui_texts(catalog::Lang::en);
    EXPECT_EQ(relocalize_read_error(en.could_not_read_entry,
                                    "a を読み込めませんでした: b: c を読み込めませんでした: d"),
              "Could not read a: b: c を読み込めませんでした: d");
    EXPECT_EQ(relocalize_read_error(en.could_not_read_entry, "some other text"), "some other text");
}

TEST_F(RunTest, ColourFollowsTheModeAndTheConsole) {
    write("a.txt", "x\n");
    write("b.txt", "y\n");
    auto coloured = [](const CliOutput& out) { return out.stdout.find('\x1b') != std::string::npos; };
    CliEnv terminal = plain_env();
    terminal.is_terminal = true;
    terminal.color_supported = true;
    CliEnv no_colour_terminal = terminal;
    no_colour_terminal.color_supported = false;
    EXPECT_TRUE(coloured(run({"a.txt", "b.txt"}, terminal)));
    EXPECT_FALSE(coloured(run({"a.txt", "b.txt"}, no_colour_terminal)));
    EXPECT_FALSE(coloured(run({"a.txt", "b.txt"})));
    EXPECT_TRUE(coloured(run({"--color=always", "a.txt", "b.txt"})));
    EXPECT_FALSE(coloured(run({"--color=never", "a.txt", "b.txt"}, terminal)));
}

TEST_F(RunTest, WidthComesFromTheOptionThenTheConsoleThen120) {
    write("a.txt", std::string(200, 'a') + "\n");
    write("b.txt", std::string(200, 'b') + "\n");
    auto first_row_width = [](const CliOutput& out) {
        auto start = out.stdout.find('\n') + 1;
        return out.stdout.find('\n', start) - start;
    };
    // d = 1: a full row is 2c + 7 columns.
    CliEnv env = plain_env();
    EXPECT_EQ(first_row_width(run({"-y", "a.txt", "b.txt"}, env)), 2 * 56 + 7u);
    env.width = 10;
    EXPECT_EQ(first_row_width(run({"-y", "a.txt", "b.txt"}, env)), 2 * 4 + 7u);
    env.width = 0;
    EXPECT_EQ(first_row_width(run({"-y", "a.txt", "b.txt"}, env)), 2 * 4 + 7u);
    EXPECT_EQ(first_row_width(run({"-y", "-W", "31", "a.txt", "b.txt"}, env)), 2 * 12 + 7u);
}

TEST_F(RunTest, AnEnormousWidthIsLaidOutAsTheWidestConsole) {
    write("a.txt", "x\ny\n");
    write("b.txt", "x\nz\n");
    const CliOutput widest = run({"-y", "-W", "32767", "a.txt", "b.txt"});
    EXPECT_EQ(widest.exit_code, 1u);
    EXPECT_EQ(run({"-y", "-W", "18446744073709551615", "a.txt", "b.txt"}).stdout, widest.stdout);
    CliEnv env = plain_env();
    env.width = SIZE_MAX;
    EXPECT_EQ(run({"-y", "a.txt", "b.txt"}, env).stdout, widest.stdout);
    EXPECT_NE(run({"-y", "-W", "32766", "a.txt", "b.txt"}).stdout, widest.stdout);
}

// A folder that cannot be listed is no empty folder: it is an entry that cannot be compared, and a
// root that cannot be listed ends the run.
TEST_F(RunTest, FoldersThatCannotBeListedAreNeverReportedAsEqual) {
    test_support::NoDacOverride guard;
    if (!guard.ok())
        GTEST_SKIP() << "running as root and the DAC override capability cannot be dropped";
    const std::string denied = std::string(strerror(EACCES)) + " (os error 13)";
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, mode_t>> locked;
        std::vector<std::string> args;
        std::string stdout_text;
        std::string stderr_text;
        unsigned code;
    };
    const Case cases[] = {
        {"both sides",
         {{"l/sec", 0}, {"r/sec", 0}},
         {"-r", "l", "r"},
         "Cannot compare: sec (Could not read l/sec: " + denied + ")\n",
         "",
         1},
        {"both sides, summary",
         {{"l/sec", 0}, {"r/sec", 0}},
         {"-r", "--stat", "l", "r"},
         "Cannot compare: sec (Could not read l/sec: " + denied +
             ")\nTotal: 0 changed, 0 added, 0 removed, 1 other (1 same)\n",
         "",
         1},
        {"right side",
         {{"r/sec", 0}},
         {"-r", "l", "r"},
         "Cannot compare: sec (Could not read r/sec: " + denied + ")\n",
         "",
         1},
        {"read without search",
         {{"l/sec", 0444}},
         {"-r", "l", "r"},
         "Cannot compare: sec (Could not read l/sec: " + denied + ")\n",
         "",
         1},
        {"a root", {{"r", 0}}, {"-r", "l", "r"}, "", "tavlo-cli: Could not read r: " + denied + "\n", 2},
        {"a root, quiet",
         {{"l", 0444}},
         {"-r", "-q", "l", "r"},
         "",
         "tavlo-cli: Could not read l: " + denied + "\n",
         2},
    };
    for (const Case& c : cases) {
        fs::remove_all("l");
        fs::remove_all("r");
        for (const char* side : {"l", "r"}) {
            fs::create_directories(std::string(side) + "/sec");
            write(std::string(side) + "/sec/d", "same\n");
            write(std::string(side) + "/top.txt", "same\n");
        }
        for (const auto& [path, mode] : c.locked)
            ASSERT_EQ(::chmod(path, mode), 0);
        const CliOutput out = run(c.args);
        for (const auto& [path, mode] : c.locked)
            ::chmod(path, 0700);
        EXPECT_EQ(out.stdout, c.stdout_text) << c.name;
        EXPECT_EQ(out.stderr, c.stderr_text) << c.name;
        EXPECT_EQ(out.exit_code, c.code) << c.name;
    }
}

} // namespace
} // namespace tavlo::cli
