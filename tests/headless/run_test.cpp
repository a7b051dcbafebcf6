// The real tavlo-app --headless as a process: standard output, standard error and the exit code of
// one run per row, on files in a scratch folder.

#include "catalog/texts.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/sys/german_locale.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

const fs::path program = fs::path(TAVLO_BINARY_DIR) / "app" / "tavlo-app";

// What one run left behind: both outputs read to their end, and how the process ended.
struct Outcome {
    std::string out;
    std::string err;
    int code = -1;  // -1 when a signal ended the program
    int signal = 0; // the signal that ended it
};

// Where the program's standard output goes.
enum class Stdout {
    Read,      // a pipe, read as it comes
    FullDisk,  // /dev/full: every write fails with ENOSPC
    Closed,    // no descriptor 1 at all
    NoReader,  // a pipe whose reading end is closed before the program starts
    PastLimit, // a file, with a file-size limit of s_size_limit bytes on the program
};

// The soft RLIMIT_FSIZE for PastLimit runs; those rows expect the output file to end exactly this
// many bytes long.
constexpr rlim_t s_size_limit = 100;
// Where PastLimit writes, in the scratch folder.
std::string s_limited_output;

// Runs the program with exactly these arguments and environment, both outputs read as they come.
Outcome run_program(const std::vector<std::string>& args, const std::vector<std::string>& env,
                    Stdout stdout_to = Stdout::Read) {
    // Both pipes are made before the spawn; if either fails, a default Outcome with code -1 comes
    // back.
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0)
        return {};
    // For NoReader the read end is closed before the spawn, so a write by the child finds no
    // reader. /dev/null goes in the read slot so that the poll loop below reads end of file at
    // once.
    if (stdout_to == Stdout::NoReader) {
        close(out_pipe[0]);
        out_pipe[0] = open("/dev/null", O_RDONLY); // read below as an empty output
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is always /dev/null, so the program never reads from the terminal running the
    // tests.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    switch (stdout_to) {
    case Stdout::Read:
    case Stdout::NoReader:
        // Read and NoReader both point descriptor 1 at the pipe's write end; they differ only in
        // whether a reader is left.
        posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
        break;
    case Stdout::FullDisk:
        // Writes to /dev/full fail with ENOSPC, giving a full disk without filling one.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Stdout::Closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    case Stdout::PastLimit:
        // O_TRUNC empties the file for each PastLimit row, so the size check sees only that run's
        // writes.
        posix_spawn_file_actions_addopen(&actions, 1, s_limited_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        break;
    }
    // Standard error is always piped, whatever happens to standard output.
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    // The child drops its copies of the read ends, so only this process reads them.
    posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    // posix_spawn wants arrays of non-const char*; the pointers stay valid for the call because
    // args and env outlive it.
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // SIGPIPE and SIGXFSZ as a shell leaves them, whatever this test process does with them.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t write_signals;
    sigemptyset(&write_signals);
    sigaddset(&write_signals, SIGPIPE);
    sigaddset(&write_signals, SIGXFSZ);
    // POSIX_SPAWN_SETSIGDEF starts the child with SIGPIPE and SIGXFSZ at their default actions
    // even if this process ignores or catches them. The NoReader rows then expect death by
    // SIGPIPE, and the PastLimit rows check that the program turns SIGXFSZ into an error message.
    posix_spawnattr_setsigdefault(&attr, &write_signals);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    // The child takes the limit with it; this process writes no file while it is lowered.
    rlimit saved{};
    // RLIMIT_FSIZE passes to the child at spawn, so it is lowered in this process only around
    // posix_spawn and set back right after.
    getrlimit(RLIMIT_FSIZE, &saved);
    if (stdout_to == Stdout::PastLimit) {
        rlimit small = saved;
        // Only the soft limit is lowered; the hard limit is left alone, so raising the soft limit
        // back to the saved value is allowed.
        small.rlim_cur = s_size_limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    pid_t pid;
    // argv[0] is the full path of the program; posix_spawn does not search PATH.
    int spawned = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    // The limit comes back whether or not the spawn succeeded.
    setrlimit(RLIMIT_FSIZE, &saved);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the write ends must be closed, or the reads below would never see end
    // of file once the child exits.
    close(out_pipe[1]);
    close(err_pipe[1]);
    Outcome r;
    // When the spawn fails, the read ends are closed and the Outcome stays at code -1 with empty
    // outputs.
    if (spawned != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        return r;
    }
    // Both pipes are read together, so a child that fills one pipe while this process waits on the
    // other cannot stall the run.
    std::array<pollfd, 2> fds{{{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&r.out, &r.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        // EINTR only repeats the poll; any other poll error leaves the loop with whatever was read
        // so far.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        for (size_t i = 0; i < fds.size(); ++i) {
            // A finished slot has fd -1, which poll skips; POLLHUP and POLLERR are read too, so
            // that read returns 0 or an error and the pipe gets closed.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
    int status = 0;
    // The child is reaped only after both outputs have reached end of file.
    waitpid(pid, &status, 0);
    // code stays -1 when the process did not exit normally, and signal is 0 unless a signal ended
    // it.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return r;
}

// Builds lines L1 to Lcount, each ending in LF, with line number changed replaced by changed_text;
// with changed 0 no line is replaced. Example: numbered(3, 2, "x") gives L1, x and L3.
std::string numbered(int count, int changed, std::string_view changed_text) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i == changed ? std::string(changed_text) : "L" + std::to_string(i)) + "\n";
    return text;
}

// A scratch folder with the inputs, which is also the program's home and settings folder. The
// settings there ask for dark, folded, differences-only English: a headless run must not read them.
class Headless : public ::testing::Test {
public:
    // Creates every input once for the whole suite. The C1, C2 and e names hold escape and control
    // bytes to test how names appear in the output. EL holds a dangling symlink and a symlink to
    // itself, two entries that cannot be read.
    static void SetUpTestSuite() {
        scratch.emplace("tavlo-headless-run");
        dir = scratch->path();
        // s_limited_output must be set before any PastLimit run, because run_program opens that
        // path for the child.
        s_limited_output = (dir / "limited.out").string();
        scratch->file("a.txt", "one\ntwo\nthree\n");
        scratch->file("b.txt", "one\nTWO\nthree\nfour\n");
        scratch->file("eq1.txt", "x\ty\nsecond\nthird\n");
        scratch->file("eq2.txt", "x\ty\nsecond\nthird\n");
        scratch->file("n1.txt", numbered(30, 0, ""));
        scratch->file("n2.txt", numbered(30, 15, "fifteen"));
        scratch->file("w1.txt", numbered(10000, 0, ""));
        scratch->file("w2.txt", numbered(10000, 10000, "end"));
        scratch->file("v1.txt", numbered(10000, 0, ""));
        scratch->file("v2.txt", numbered(10000, 5000, "five"));
        // Both files start with the same bytes and contain a NUL, so they decode as binary. b17 is
        // one byte longer, which gives a second, one-sided row in the hex dump.
        scratch->file("b17.bin", std::string("PK\0\x03", 4) + "0123456789abc");
        scratch->file("b16.bin", std::string("PK\0\x03", 4) + "0123456789ab");
        scratch->file("C1/x\x1b]0;pwned\x07", "s\n");
        scratch->file("C2/x\x1b]0;pwned\x07", "s\n");
        // A name holding a line break followed by text shaped like a diff header.
        scratch->file("C2/y\n+++ forged", "a\n");
        scratch->file("e\x1b[2J.txt", "one\n");
        scratch->file("L/same.txt", "s\n");
        scratch->file("R/same.txt", "s\n");
        scratch->file("L/old.txt", "o\n");
        scratch->file("R/new.txt", "n\n");
        // kind is a file on the left and a folder on the right, so the two sides differ in kind.
        scratch->file("L/kind", "k\n");
        scratch->file("R/kind/inner.txt", "i\n");
        scratch->file("L/top/mid/c.txt", "a\n");
        scratch->file("R/top/mid/c.txt", "b\n");
        scratch->file("EL/ok.txt", "s\n");
        scratch->file("ER/ok.txt", "s\n");
        fs::create_symlink("nowhere", dir / "EL/gone");
        fs::create_symlink("loop", dir / "EL/loop");
        scratch->file("steps_crlf.txt", "dump\r\ndump\r\n");
        scratch->file("steps_lf.txt", "dump\n\n");
        scratch->file("steps_bom.txt", "\xEF\xBB\xBF"
                                       "dump\n");
        scratch->file("steps_bom_empty.txt", "\xEF\xBB\xBF\ndump\n");
        scratch->file("steps_semicolon.txt", "dump;dump\n");
        scratch->file("steps_bad.txt", "dump\n\xFF\n");
        // Names that are not UTF-8.
        scratch->file("\xFF.txt", "one\ntwo\nthree\n");
        scratch->file("steps\xFF.txt", "dump\n");
        scratch->file("clip_bad.txt", "\xC3\x28");
        // Inside one line of this steps file, the path is followed by a NUL and more bytes. The
        // explicit length 11 keeps the NUL and what follows in the string.
        scratch->file("steps_nul.txt",
                      "clipboard-file " + (dir / "a.txt").string() + std::string("\0junk\ndump\n", 11));
        scratch->file(
            "appdata/Tavlo/settings.json",
            R"({"options":{},"only_differences":true,"collapse_unchanged":true,"dark":true,"locale":"en"})");
    }
    // Destroys the scratch folder object after the suite's last test.
    static void TearDownTestSuite() { scratch.reset(); }

    // Puts the program path and --headless in front of the arguments and expands {d} in each one.
    // The environment starts empty: PATH, then HOME and APPDATA pointing at the scratch folder,
    // then the given locale variables.
    static Outcome run(std::vector<std::string> args,
                       const std::vector<std::string>& locale_env = {"LANGUAGE=en", "LANG=C.UTF-8"},
                       Stdout stdout_to = Stdout::Read) {
        args.insert(args.begin(), {program.string(), "--headless"});
        for (auto& a : args)
            a = substitute(a);
        std::vector<std::string> env{"PATH=/usr/bin:/bin", "HOME=" + dir.string(),
                                     "APPDATA=" + (dir / "appdata").string()};
        env.insert(env.end(), locale_env.begin(), locale_env.end());
        // A sanitizer build of the program needs its options (the leak suppressions) as the tests have them,
        // and must not add its report of the suppressions used to the output under test.
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                env.push_back(std::string(name) + "=" + value);
        const char* lsan = std::getenv("LSAN_OPTIONS");
        // LSAN_OPTIONS is always set, with print_suppressions=0 appended after any inherited
        // options.
        env.push_back(std::string("LSAN_OPTIONS=") + (lsan ? lsan : "") + ":print_suppressions=0");
        return run_program(args, env, stdout_to);
    }
    // "{d}" stands for the scratch folder.
    static std::string substitute(std::string text) {
        // Replaces each {d} in turn until none is left.
        for (size_t at; (at = text.find("{d}")) != std::string::npos;)
            text.replace(at, 3, dir.string());
        return text;
    }

    // Shared by every test of the suite; optional, so it is built in SetUpTestSuite and destroyed
    // in TearDownTestSuite.
    static std::optional<test_support::ScratchFolder> scratch;
    static fs::path dir;
};

std::optional<test_support::ScratchFolder> Headless::scratch;
fs::path Headless::dir;

// One run's arguments and the exact standard output, standard error and exit code it must give.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int code;
};

const std::string title_empty = "title: Tavlo\n";
const std::string title_ab = "title: a.txt ↔ b.txt - Tavlo\n";
// Expected text dump of a.txt against b.txt: a leading ~ marks a changed row, + an added row, and
// a space an equal row.
const std::string dump_ab = "     1 one |    1 one\n"
                            "~    2 two |    2 TWO\n"
                            "     3 three |    3 three\n"
                            "+       |    4 four\n";
// Expected folder dump: a status word, then the name indented by its depth in the tree.
const std::string dump_folders = "種類が違う      kind\n"
                                 "変更         top\n"
                                 "変更           mid\n"
                                 "変更             c.txt\n"
                                 "追加         new.txt\n"
                                 "削除         old.txt\n"
                                 "同じ         same.txt\n";
const std::string title_folders = "title: L ↔ R - Tavlo\n";
const std::string dump_unreadable = "エラー        gone\n"
                                    "エラー        loop\n"
                                    "同じ         ok.txt\n";
const std::string title_unreadable = "title: EL ↔ ER - Tavlo\n";

// {d} is expanded in the expected texts too, so they can contain paths in the scratch folder.
void check(const Case& c, const Outcome& r) {
    EXPECT_EQ(r.out, Headless::substitute(c.out)) << c.name;
    EXPECT_EQ(r.err, Headless::substitute(c.err)) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
}

TEST_F(Headless, Options) {
    // The title line always comes last, after any dump output. In these rows every message on
    // standard error comes with exit code 2 and nothing on standard output.
    const std::vector<Case> cases{
        {"nothing at all", {}, title_empty, "", 0},
        {"two text files, no steps", {"{d}/a.txt", "{d}/b.txt"}, title_ab, "", 0},
        {"--steps with its value apart",
         {"{d}/a.txt", "{d}/b.txt", "--steps", "dump"},
         dump_ab + title_ab,
         "",
         0},
        {"--steps=", {"{d}/a.txt", "{d}/b.txt", "--steps=dump"}, dump_ab + title_ab, "", 0},
        {"--steps wins over --steps-file, which is not read",
         {"--steps-file", "{d}/missing.txt", "--steps", "dump"},
         title_empty,
         "",
         0},
        {"--steps last counts as absent",
         {"--steps-file", "{d}/steps_crlf.txt", "{d}/a.txt", "--steps"},
         title_empty,
         "",
         0},
        {"empty --steps", {"--steps", ""}, title_empty, "", 0},
        {"semicolons only", {"--steps", ";;;"}, title_empty, "", 0},
        {"steps file with CR LF",
         {"{d}/a.txt", "{d}/b.txt", "--steps-file", "{d}/steps_crlf.txt"},
         dump_ab + dump_ab + title_ab,
         "",
         0},
        {"steps file dump LF LF",
         {"{d}/a.txt", "{d}/b.txt", "--steps-file={d}/steps_lf.txt"},
         dump_ab + title_ab,
         "",
         0},
        {"byte-order mark stays in the first step",
         {"--steps-file", "{d}/steps_bom.txt"},
         "",
         "error: 知らない手順です: \xEF\xBB\xBF"
         "dump\n",
         2},
        {"byte-order mark alone on the first line",
         {"{d}/a.txt", "{d}/b.txt", "--steps-file", "{d}/steps_bom_empty.txt"},
         "",
         "error: 知らない手順です: \xEF\xBB\xBF\n",
         2},
        {"a steps file keeps ';' inside a step",
         {"--steps-file", "{d}/steps_semicolon.txt"},
         "",
         "error: 知らない手順です: dump;dump\n",
         2},
        {"missing steps file",
         {"--steps-file", "{d}/missing.txt"},
         "",
         "error: {d}/missing.txt: No such file or directory (os error 2)\n",
         2},
        {"steps file that is not UTF-8",
         {"--steps-file", "{d}/steps_bad.txt"},
         "",
         "error: {d}/steps_bad.txt: Invalid or incomplete multibyte or wide character (os error 84)\n",
         2},
        {"--size 800x600", {"--size", "800x600"}, title_empty, "", 0},
        {"--size 800X600", {"--size=800X600"}, title_empty, "", 0},
        {"--size 800, 600", {"--size", "800, 600"}, title_empty, "", 0},
        {"--size 0x0", {"--size", "0x0"}, title_empty, "", 0},
        {"--size -5x10", {"--size", "-5x10"}, title_empty, "", 0},
        {"--size inf and nan", {"--size", "INFxnan"}, title_empty, "", 0},
        {"--size 800",
         {"--size", "800", "--steps", "dump"},
         "",
         "error: --size の値が正しくありません: 800\n",
         2},
        {"--size 800*600", {"--size", "800*600"}, "", "error: --size の値が正しくありません: 800*600\n", 2},
        {"--size takes --steps as its value",
         {"--size", "--steps", "dump"},
         "",
         "error: --size の値が正しくありません: --steps\n",
         2},
        {"a bad steps file is reported before a bad size",
         {"--size", "x", "--steps-file", "{d}/missing.txt"},
         "",
         "error: {d}/missing.txt: No such file or directory (os error 2)\n",
         2},
        {"--lang en: the value is the left side, the language stays Japanese",
         {"--lang", "en", "{d}/a.txt", "--steps", "click-label 開く"},
         "",
         "error: 2 個あるので決められません: 開く\n",
         2},
        // A message quotes what it was given; a control character in it must not reach the terminal.
        {"a bad size with an escape sequence and a line break",
         {"--size", "\x1b]0;pwned\x07\nerror: forged"},
         "",
         "error: --size の値が正しくありません: ^[]0;pwned^G^Jerror: forged\n",
         2},
        {"a steps file whose name holds a C1 control",
         {"--steps-file", "{d}/missing\xc2\x9b.txt"},
         "",
         "error: {d}/missing\\u{9B}.txt: No such file or directory (os error 2)\n",
         2},
        {"an unknown step with an escape sequence",
         {"--steps", "dump\x1b[2J"},
         "",
         "error: 知らない手順です: dump^[[2J\n",
         2},
        {"a name that is not UTF-8 opens, shown with U+FFFD",
         {"{d}/\xFF.txt", "{d}/b.txt", "--steps", "dump"},
         dump_ab + "title: \xEF\xBF\xBD.txt ↔ b.txt - Tavlo\n",
         "",
         0},
        {"a steps file whose name is not UTF-8",
         {"{d}/a.txt", "{d}/b.txt", "--steps-file", "{d}/steps\xFF.txt"},
         dump_ab + title_ab,
         "",
         0},
        {"a missing steps file whose name is not UTF-8",
         {"--steps-file", "{d}/gone\xFF.txt"},
         "",
         "error: {d}/gone\xEF\xBF\xBD.txt: No such file or directory (os error 2)\n",
         2},
        {"--shots is accepted and its value is no path",
         {"--shots", "{d}/eq1.txt", "{d}/a.txt", "{d}/b.txt"},
         title_ab,
         "",
         0},
    };
    // Each row is a separate process, so no state carries over between rows.
    for (const Case& c : cases)
        check(c, run(c.args));
}

// Rows of the text dump for a numbered pair, equal rows from `first` to `last`.
std::string equal_rows(int first, int last) {
    // Each row right-aligns the number in four columns, then L and the number, the same on both
    // sides. Example: equal_rows(12, 12) gives "    12 L12 |   12 L12"; a five-digit number gets
    // no padding.
    std::string out;
    for (int i = first; i <= last; ++i) {
        std::string n = std::to_string(i);
        std::string column = std::string(n.size() < 4 ? 4 - n.size() : 0, ' ') + n + " L" + n;
        out += "  " + column + " | " + column + "\n";
    }
    return out;
}

TEST_F(Headless, Steps) {
    const std::string ab = "{d}/a.txt";
    const std::string bb = "{d}/b.txt";
    const std::string samples = "title: サンプル (変更前).txt ↔ サンプル (変更後).txt - Tavlo\n";
    // Rows cover how each step is parsed: coordinates, labels, key groups, sleep values and theme
    // names. Output written before a failing step stays on standard output, and steps after it are
    // not read.
    const std::vector<Case> cases{
        {"click", {ab, bb, "--steps", "click 100 200;dump"}, dump_ab + title_ab, "", 0},
        {"click with blanks and an extra token",
         {ab, bb, "--steps", "click   100 \t 200 extra"},
         title_ab,
         "",
         0},
        {"click with one coordinate",
         {ab, bb, "--steps", "dump; click 100 "},
         dump_ab,
         "error: 位置が正しくありません: click 100\n",
         2},
        {"click alone", {"--steps", "click"}, "", "error: 位置が正しくありません: click\n", 2},
        {"dclick, rclick, hover",
         {ab, bb, "--steps", "dclick 5 5;rclick 5 5;hover -1 1e9;dump"},
         dump_ab + title_ab,
         "",
         0},
        {"hover with a word", {"--steps", "hover 1 x"}, "", "error: 位置が正しくありません: hover 1 x\n", 2},
        {"a name in other letter case",
         {"--steps", "Click 1 2"},
         "",
         "error: 知らない手順です: Click 1 2\n",
         2},
        {"a tab after the name", {"--steps", "click\t1 2"}, "", "error: 知らない手順です: click\t1 2\n", 2},
        {"trimmed by White_Space", {"--steps", "\u3000dump\u00a0"}, title_empty, "", 0},
        {"empty, blank and comment steps are skipped",
         {ab, bb, "--steps", " ; \t ;#dump;# shot;#shot;dump"},
         dump_ab + title_ab,
         "",
         0},
        {"the steps after a failing step are not looked at",
         {"--steps", "shot;Click"},
         "",
         "error: shot は使えません (この版では画面を画像として書き出せません)\n",
         2},
        {"shot with an argument, after a dump",
         {ab, bb, "--steps", "dump;shot out.png"},
         dump_ab,
         "error: shot は使えません (この版では画面を画像として書き出せません)\n",
         2},
        {"click-label", {"--steps", "click-label サンプルで試す"}, samples, "", 0},
        {"click-label by a part of one label", {"--steps", "click-label  サンプルで "}, samples, "", 0},
        {"hover-label", {"--steps", "hover-label テキスト"}, title_empty, "", 0},
        {"label not found", {"--steps", "click-label 無い名前"}, "", "error: 見つかりません: 無い名前\n", 2},
        {"label in other letter case",
         {"{d}/L", "{d}/R", "--steps", "click-label TOP/MID/C.TXT"},
         "",
         "error: 見つかりません: TOP/MID/C.TXT\n",
         2},
        {"label part of two labels",
         {"--steps", "hover-label 差分"},
         "",
         "error: 2 個あるので決められません: 差分\n",
         2},
        {"label part of many",
         {"{d}/L", "{d}/R", "--steps", "hover-label t"},
         "",
         "error: 6 個あるので決められません: t\n",
         2},
        {"label drawn twice",
         {"--steps", "click-label 開く"},
         "",
         "error: 2 個あるので決められません: 開く\n",
         2},
        {"label outside the window",
         {"--size", "100x100", "--steps", "click-label フォルダ"},
         "",
         "error: 画面の外にあるので押せません: フォルダ\n",
         2},
        {"empty label", {"--steps", "hover-label \t"}, "", "error: 名前を指定してください\n", 2},
        {"a window a pixel narrower than the button limit: the tooltip in place of the hidden label",
         {"{d}/L", "{d}/R", "--size", "1063x700", "--steps",
          "click-label 違いのある項目だけを表示する;dump;click-label 違いだけ"},
         dump_folders.substr(0, dump_folders.rfind("同じ")),
         "error: 見つかりません: 違いだけ\n",
         2},
        {"a window as wide as the button limit shows the label in place of the tooltip",
         {"{d}/L", "{d}/R", "--size", "1064x700", "--steps",
          "click-label 違いだけ;dump;click-label 違いのある項目だけを表示する"},
         dump_folders.substr(0, dump_folders.rfind("同じ")),
         "error: 見つかりません: 違いのある項目だけを表示する\n",
         2},
        {"keys: next difference, twice more, and an empty sequence",
         {"{d}/w1.txt", "{d}/w2.txt", "--size", "1180x300", "--steps",
          "keys {F8};dump;keys {F8 2};keys;dump"},
         equal_rows(9992, 9999) + "~ 10000 L10000 | 10000 end\n" + equal_rows(9992, 9999) +
             "~ 10000 L10000 | 10000 end\n" + "title: w1.txt ↔ w2.txt - Tavlo\n",
         "",
         0},
        {"keys: unclosed group", {"--steps", "keys  a{ENTER"}, "", "error: } がありません:  a{ENTER\n", 2},
        {"keys: unknown name",
         {"--steps", "keys {ENTER -1}"},
         "",
         "error: 知らないキーです: {ENTER -1}\n",
         2},
        {"keys: a count too large to send",
         {"--steps", "keys {a 99999999999}"},
         "",
         "error: キーが多すぎます (1 回の keys で送れるのは 100000 個までです): {a 99999999999}\n",
         2},
        {"type, with and without text", {"--steps", "type  a ;type"}, title_empty, "", 0},
        {"clipboard, with and without text", {"--steps", "clipboard x y;clipboard"}, title_empty, "", 0},
        {"clipboard-file", {"--steps", "clipboard-file  {d}/a.txt "}, title_empty, "", 0},
        {"clipboard-file missing",
         {"--steps", "clipboard-file  {d}/missing.txt "},
         "",
         "error: {d}/missing.txt: No such file or directory (os error 2)\n",
         2},
        {"clipboard-file, a NUL in the path",
         {"--steps-file", "{d}/steps_nul.txt"},
         "",
         "error: {d}/a.txt^@junk: " + std::string(strerror(EINVAL)) + " (os error 22)\n",
         2},
        {"clipboard-file not UTF-8",
         {"--steps", "clipboard-file {d}/clip_bad.txt"},
         "",
         "error: {d}/clip_bad.txt: Invalid or incomplete multibyte or wide character (os error 84)\n",
         2},
        {"sleep", {"--steps", "sleep +250;sleep 0;sleep 18446744073709551615;sleep 1"}, title_empty, "", 0},
        {"sleep -1", {"--steps", "sleep -1"}, "", "error: 時間が正しくありません: sleep -1\n", 2},
        {"sleep 1.5", {"--steps", "sleep 1.5"}, "", "error: 時間が正しくありません: sleep 1.5\n", 2},
        {"sleep without a value", {"--steps", "sleep "}, "", "error: 時間が正しくありません: sleep\n", 2},
        {"sleep beyond 64 bits",
         {"--steps", "sleep 18446744073709551616"},
         "",
         "error: 時間が正しくありません: sleep 18446744073709551616\n",
         2},
        {"theme", {"--steps", "theme  dark ;theme light"}, title_empty, "", 0},
        {"theme Dark", {"--steps", "theme Dark"}, "", "error: theme は light か dark です: Dark\n", 2},
        {"dump ignores its argument", {ab, bb, "--steps", "dump everything"}, dump_ab + title_ab, "", 0},
    };
    // Each row is its own process; any steps file it names comes from the scratch folder.
    for (const Case& c : cases)
        check(c, run(c.args));
}

TEST_F(Headless, Dumps) {
    const std::string n_title = "title: n1.txt ↔ n2.txt - Tavlo\n";
    // The tab inside the first line is written out as it is, with no expansion.
    const std::string eq = "     1 x\ty |    1 x\ty\n"
                           "     2 second |    2 second\n"
                           "     3 third |    3 third\n";
    const std::string eq_title = "title: eq1.txt ↔ eq2.txt - Tavlo\n";
    // At the default width the Japanese buttons show their labels.
    const std::string fold_label = "click-label 変更のない行を隠す";
    const std::vector<Case> cases{
        {"nothing opened: no line in any mode",
         {"--steps", "dump;click-label バイナリ;dump;click-label フォルダ;dump"},
         title_empty,
         "",
         0},
        {"equal texts, unfolded", {"{d}/eq1.txt", "{d}/eq2.txt", "--steps", "dump"}, eq + eq_title, "", 0},
        {"equal texts, folded: nothing to fold",
         {"{d}/eq1.txt", "{d}/eq2.txt", "--steps", fold_label + ";dump"},
         eq + eq_title,
         "",
         0},
        {"folds of unchanged runs",
         {"{d}/n1.txt", "{d}/n2.txt", "--steps", fold_label + ";dump"},
         "⋯ 変更のない 11 行 ⋯\n" + equal_rows(12, 14) + "~   15 L15 |   15 fifteen\n" + equal_rows(16, 18) +
             "⋯ 変更のない 12 行 ⋯\n" + n_title,
         "",
         0},
        {"a five-digit line number widens its column",
         {"{d}/w1.txt", "{d}/w2.txt", "--steps", fold_label + ";dump"},
         "⋯ 変更のない 9996 行 ⋯\n" + equal_rows(9997, 9999) + "~ 10000 L10000 | 10000 end\n" +
             "title: w1.txt ↔ w2.txt - Tavlo\n",
         "",
         0},
        {"only the rows in view",
         {"{d}/v1.txt", "{d}/v2.txt", "--size", "1180x300", "--steps", "dump"},
         "~ 5000 L5000 | 5000 five\n" + equal_rows(5001, 5008) + "title: v1.txt ↔ v2.txt - Tavlo\n",
         "",
         0},
        {"binary files of 17 and 16 bytes",
         {"{d}/b17.bin", "{d}/b16.bin", "--steps", "dump"},
         "  00000000  50 4b 00 03 30 31 32 33 34 35 36 37 38 39 61 62  PK..0123456789ab | "
         "50 4b 00 03 30 31 32 33 34 35 36 37 38 39 61 62  PK..0123456789ab\n"
         "* 00000010  63                                               c                | "
         "                                                                 \n"
         "title: b17.bin ↔ b16.bin - Tavlo\n",
         "",
         0},
        {"folders: status words, padding by characters, depth",
         {"{d}/L", "{d}/R", "--steps", "dump"},
         dump_folders + title_folders,
         "",
         0},
        {"folders, only differences",
         {"{d}/L", "{d}/R", "--steps", "click-label 違いだけ;dump"},
         dump_folders.substr(0, dump_folders.rfind("同じ")) + title_folders,
         "",
         0},
        {"folders with entries that cannot be read",
         {"{d}/EL", "{d}/ER", "--steps", "dump"},
         dump_unreadable + title_unreadable,
         "",
         0},
        {"names with controls are shown in their visible form",
         {"{d}/C1", "{d}/C2", "--steps", "dump"},
         "同じ         x^[]0;pwned^G\n"
         "追加         y^J+++ forged\n"
         "title: C1 ↔ C2 - Tavlo\n",
         "",
         0},
        {"a file name with controls in the title",
         {"{d}/e\x1b[2J.txt", "{d}/a.txt"},
         "title: e^[[2J.txt ↔ a.txt - Tavlo\n",
         "",
         0},
        {"two dumps in a row write the same lines",
         {"{d}/L", "{d}/R", "--steps", "dump;dump"},
         dump_folders + dump_folders + title_folders,
         "",
         0},
    };
    // The same check as the other tables: output, error text and exit code.
    for (const Case& c : cases)
        check(c, run(c.args));
}

// The inputs are read on other threads while the toolkit starts and sets the C library's locale; the
// system's error texts are in the environment's locale all the same.
TEST_F(Headless, ErrorTextsInTheEnvironmentsLocale) {
    // The helper provides a German locale of its own; the test is skipped when it cannot be built
    // on this system.
    const test_support::GermanLocale german;
    if (!german.ok())
        GTEST_SKIP() << "no German locale: localedef, the locale sources or libc's messages are missing";
    // LOCPATH points the C library at the helper's locale folder and LANG selects that locale.
    const std::vector<std::string> env{"LOCPATH=" + german.folder(), std::string("LANG=") + german.name};
    // The folder dump runs first, so the error text is produced after the toolkit has started and
    // set the locale.
    const Case c{"a folder comparison with unreadable entries, then a file that is missing",
                 {"{d}/EL", "{d}/ER", "--steps", "dump;clipboard-file {d}/missing.txt"},
                 dump_unreadable,
                 "error: {d}/missing.txt: " + german.strerror_text(ENOENT) + " (os error 2)\n",
                 2};
    check(c, run(c.args, env));
}

// Output that cannot be written is a failure of the run, not a success with the dump lost; a reader that
// went away ends the program as it ends any filter of a pipeline.
TEST_F(Headless, StandardOutputThatCannotBeWritten) {
    // The expected texts take their words from this process's strerror.
    const std::string cannot = "error: 標準出力に書き込めません: ";
    const std::string full = cannot + strerror(ENOSPC) + " (os error 28)\n";
    const std::string closed = cannot + strerror(EBADF) + " (os error 9)\n";
    const std::string too_large = cannot + strerror(EFBIG) + " (os error 27)\n";
    const std::string help_cannot = "tavlo-app: could not write standard output: ";
    // A dump far larger than the output buffer, so that writes fail while the step runs, not only at
    // the end.
    const std::vector<std::string> big{"{d}/w1.txt", "{d}/w2.txt", "--size", "1180x20000", "--steps", "dump"};
    struct Row {
        const char* name;
        std::vector<std::string> args;
        Stdout to;
        std::string err;
        int code;
    };
    // When a step fails or a size is bad before anything is written, that error is reported in
    // place of the write error.
    const std::vector<Row> rows{
        {"full disk, title only", {}, Stdout::FullDisk, full, 2},
        {"full disk, a dump", {"{d}/L", "{d}/R", "--steps", "dump"}, Stdout::FullDisk, full, 2},
        {"full disk, a large dump", big, Stdout::FullDisk, full, 2},
        {"full disk, a step that fails before anything is written: its own message",
         {"{d}/a.txt", "{d}/b.txt", "--steps", "Click;dump"},
         Stdout::FullDisk,
         "error: 知らない手順です: Click\n",
         2},
        {"full disk, nothing written before the bad size",
         {"--size", "x"},
         Stdout::FullDisk,
         "error: --size の値が正しくありません: x\n",
         2},
        {"closed, title only", {}, Stdout::Closed, closed, 2},
        {"closed, a folder dump", {"{d}/L", "{d}/R", "--steps", "dump"}, Stdout::Closed, closed, 2},
        // A write past the file-size limit fails like one to a full disk, instead of ending the program
        // with SIGXFSZ.
        {"past the file-size limit, three dumps",
         {"{d}/a.txt", "{d}/b.txt", "--steps", "dump;dump;dump"},
         Stdout::PastLimit,
         too_large,
         2},
        {"past the file-size limit, a large dump", big, Stdout::PastLimit, too_large, 2},
        // The help text, which wins over the headless run, fails the same way, in the console program's
        // words.
        {"full disk, the help text",
         {"--help"},
         Stdout::FullDisk,
         help_cannot + strerror(ENOSPC) + " (os error 28)\n",
         2},
        {"closed, the help text",
         {"-h"},
         Stdout::Closed,
         help_cannot + strerror(EBADF) + " (os error 9)\n",
         2},
        {"past the file-size limit, the help text",
         {"--help"},
         Stdout::PastLimit,
         help_cannot + strerror(EFBIG) + " (os error 27)\n",
         2},
    };
    for (const Row& row : rows) {
        // Every row runs with the English locale variables and with standard output sent where the
        // row says.
        Outcome r = run(row.args, {"LANGUAGE=en", "LANG=C.UTF-8"}, row.to);
        EXPECT_EQ(r.err, substitute(row.err)) << row.name;
        EXPECT_EQ(r.code, row.code) << row.name;
        // The limited file must hold exactly s_size_limit bytes: the output reached the limit
        // before the write failed.
        if (row.to == Stdout::PastLimit) {
            EXPECT_EQ(fs::file_size(s_limited_output), s_size_limit) << row.name;
        }
    }
    // With a readable output the help text succeeds and matches the English usage text from the
    // catalog.
    Outcome help = run({"--help"});
    EXPECT_EQ(help.out, catalog::cli_texts(catalog::Lang::en).usage_app);
    EXPECT_EQ(help.code, 0);
    // With no reader, both a title-only run and a large dump must die by SIGPIPE and write nothing
    // to standard error.
    for (const auto& args : {std::vector<std::string>{}, big}) {
        Outcome r = run(args, {"LANGUAGE=en", "LANG=C.UTF-8"}, Stdout::NoReader);
        // args.size() tells the two runs apart in a failure message.
        EXPECT_EQ(r.signal, SIGPIPE) << args.size();
        EXPECT_EQ(r.err, "") << args.size();
    }
}

TEST_F(Headless, ReadsAndWritesNoSettings) {
    const fs::path settings = dir / "appdata/Tavlo/settings.json";
    // The time and the content are recorded before the run, to show afterwards that neither
    // changed.
    const auto written = fs::last_write_time(settings);
    std::ifstream in(settings);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    // A windowed run would save on closing; the headless run changes nothing while it toggles.
    Outcome r = run({"{d}/L", "{d}/R", "--steps", "click-label 違いだけ;theme light"});
    EXPECT_EQ(r.code, 0);
    std::ifstream again(settings);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
    EXPECT_EQ(fs::last_write_time(settings), written);
    // Counts every entry under appdata, so a new file or folder anywhere beneath it fails the
    // test.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(dir / "appdata"))
        ++files;
    EXPECT_EQ(files, 2u); // Tavlo/ and its settings.json
}

} // namespace
} // namespace tavlo
