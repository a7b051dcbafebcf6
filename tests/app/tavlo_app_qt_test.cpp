// The built tavlo-app as a process: its help text, and its main window on a real X server.

#include "catalog/texts.hpp"
#include "tests/support/scratch_folder.hpp"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

const fs::path program = fs::path(TAVLO_BINARY_DIR) / "app" / "tavlo-app";

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome run(const std::string& command) {
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A scratch folder that is also the home and configuration folder of the program under test.
class TavloApp : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(program)) << program; }

    // No session bus, but an address for one: without it, the program's D-Bus library would fork to start
    // a bus (dbus-launch --autolaunch), and in a sanitizer build such a child of a threaded process can
    // hang for ever on the allocator's lock, with the window waiting for it.
    std::string env() const {
        return "env -i PATH=\"$PATH\" HOME='" + dir.string() + "' XDG_CONFIG_HOME='" + dir.string() +
               "/config' LANGUAGE=en LANG=C.UTF-8 DBUS_SESSION_BUS_ADDRESS='unix:path=" + dir.string() +
               "/no-session-bus' ";
    }

    const test_support::ScratchFolder scratch{"tavlo-app-process"};
    const fs::path dir = scratch.path();
};

TEST_F(TavloApp, HelpIsTheUsageTextOfTheChosenLanguageAndNothingElse) {
    Outcome nl = run(env() + program.string() + " --lang nl -h --headless 2>&1");
    EXPECT_EQ(nl.status, 0);
    EXPECT_EQ(nl.out, catalog::cli_texts(catalog::Lang::nl).usage_app);
    Outcome fallback = run(env() + program.string() + " -h --lang=xx 2>&1");
    EXPECT_EQ(fallback.status, 0);
    EXPECT_EQ(fallback.out, catalog::cli_texts(catalog::Lang::en).usage_app);
}

TEST_F(TavloApp, HeadlessRunNeedsNoDisplay) {
    // No display and no XDG runtime folder: nothing of the desktop session may show in the output.
    // The sanitizers' options pass through, so that a sanitizer build keeps its leak suppressions.
    Outcome r = run("env -i PATH=\"$PATH\" HOME='" + dir.string() +
                    "' ASAN_OPTIONS=\"$ASAN_OPTIONS\" LSAN_OPTIONS=\"$LSAN_OPTIONS:print_suppressions=0\" " +
                    program.string() + " --headless 2>&1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "title: Tavlo\n");
}

TEST_F(TavloApp, MainWindowShowsTheTwoFilesInItsTitle) {
    if (run("command -v xvfb-run").status != 0 || run("command -v xdotool").status != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: no X server to open the window on";
    std::ofstream(dir / "left.txt") << "one\ntwo\n";
    std::ofstream(dir / "right.txt") << "one\nthree\n";
    // The window is found by its title once it appears; then the program is ended. `timeout` only keeps
    // a broken start from hanging the test run.
    std::ofstream(dir / "smoke.sh")
        << "cd '" << dir.string() << "' || exit 9\n"
        << "'" << program.string() << "' left.txt right.txt &\n"
        << "pid=$!\n"
        << "timeout 60 xdotool search --sync --name 'left.txt ↔ right.txt - Tavlo' "
           "getwindowname getwindowgeometry --shell\n"
        << "found=$?\n"
        << "kill $pid\n"
        << "wait $pid\n"
        << "exit $found\n";
    Outcome r = run(env() + "xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + (dir / "smoke.sh").string() +
                    "' 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    // 1180 × 700, centred on the 1280 × 1024 screen.
    EXPECT_TRUE(r.out.starts_with("left.txt ↔ right.txt - Tavlo\nWINDOW=")) << r.out;
    EXPECT_NE(r.out.find("X=50\nY=162\nWIDTH=1180\nHEIGHT=700\n"), std::string::npos) << r.out;
}

TEST_F(TavloApp, RunningOutOfMemoryEndsWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
    std::ofstream(dir / "a.txt") << "one\n";
    // The limit of the address space makes the allocation fail where the machine would otherwise give
    // memory it does not have; the same limit leaves room for a normal start, which runs until `timeout`
    // ends it (for the failing run `timeout` only keeps a broken program from hanging the test).
    auto limited = [this](const char* seconds, const char* paths) {
        return run("cd '" + dir.string() + "' && ulimit -v 1048576 && " + env() +
                   "QT_QPA_PLATFORM=offscreen timeout " + seconds + " '" + program.string() + "' " + paths +
                   " 2>&1");
    };
    Outcome zero = limited("120", "/dev/zero a.txt");
    EXPECT_EQ(zero.status, 2);
    EXPECT_TRUE(zero.out.ends_with("\ntavlo-app: out of memory\n") ||
                zero.out == "tavlo-app: out of memory\n")
        << zero.out;
    Outcome normal = limited("3", "a.txt a.txt");
    EXPECT_EQ(normal.status, 124) << normal.out;
    EXPECT_EQ(normal.out.find("out of memory"), std::string::npos) << normal.out;
}

// The save on closing, past the file-size limit and with SIGXFSZ at its default as a shell leaves it,
// fails like one on a full disk: the file as it was, no temporary file beside it, and a normal end.
TEST_F(TavloApp, ASaveRefusedByTheFileSizeLimitLeavesTheSettingsAsTheyWere) {
    const fs::path close_window =
        fs::path(TAVLO_BINARY_DIR) / "tests" / "support" / "x_close_window" / "x_close_window";
    if (run("command -v xvfb-run").status != 0 || run("command -v xdotool").status != 0 ||
        !fs::exists(close_window))
        GTEST_SKIP() << "xvfb-run, xdotool or x_close_window is missing: no X server to open the window on";
    std::signal(SIGXFSZ, SIG_DFL);
    std::ofstream(dir / "left.txt") << "one\ntwo\n";
    std::ofstream(dir / "right.txt") << "one\nthree\n";
    const fs::path folder = dir / "config" / "Tavlo";
    fs::create_directories(folder);
    const std::string stored = "{\"locale\": \"en\"}";
    std::ofstream(folder / "settings.json") << stored;
    // Every record the save writes is longer than 100 bytes.
    std::ofstream(dir / "smoke.sh")
        << "cd '" << dir.string() << "' || exit 9\n"
        << "timeout 60 prlimit --fsize=100 '" << program.string() << "' left.txt right.txt &\n"
        << "pid=$!\n"
        << "id=$(timeout 60 xdotool search --sync --name 'left.txt ↔ right.txt - Tavlo' | head -n 1)\n"
        << "'" << close_window.string() << "' \"$id\" || exit 8\n"
        << "wait $pid\n"
        << "echo \"exit $?\"\n";
    // A sanitizer build keeps its options, but not its leak check at the end: its tracer cannot stop the
    // windowed program's threads there and fails, which would hide the exit code under test.
    Outcome r =
        run(env() + "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " +
            "xvfb-run -a -s '-screen 0 1280x1024x24' sh '" + (dir / "smoke.sh").string() + "' 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "exit 0\n");
    std::ifstream in(folder / "settings.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), stored);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(TavloApp, MainWindowOpensOddNamesFifosAndPipesFromTheCommandLine) {
    if (run("command -v xvfb-run").status != 0 || run("command -v xdotool").status != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed: no X server to open the window on";
    std::ofstream(dir / "right.txt") << "one\n";
    std::ofstream(dir / "caf\xe9.txt") << "one\n";
    // Each title names both sides only when both were read as text. A FIFO without a writer must not keep
    // the window from opening; a pipe from process substitution has a writer and is read.
    std::ofstream(dir / "smoke.sh")
        << "cd '" << dir.string() << "' || exit 9\n"
        << "mkfifo fifo || exit 9\n"
        << "show() {\n"
        << "  title=$1; shift\n"
        << "  '" << program.string() << "' \"$@\" &\n"
        << "  pid=$!\n"
        << "  timeout 30 xdotool search --sync --name \"$title\" getwindowname\n"
        << "  found=$?\n"
        << "  kill $pid; wait $pid\n"
        << "  return $found\n"
        << "}\n"
        << "show '^caf.*\\.txt ↔ right\\.txt - Tavlo$' \"$(printf 'caf\\351.txt')\" "
           "right.txt || exit 1\n"
        << "show '^fifo ↔ right\\.txt - Tavlo$' fifo right.txt || exit 2\n"
        << "show '^[0-9]+ ↔ right\\.txt - Tavlo$' <(printf 'one\\n') right.txt || exit 3\n";
    Outcome r = run(env() + "xvfb-run -a -s '-screen 0 1280x1024x24' bash '" + (dir / "smoke.sh").string() +
                    "' 2>/dev/null");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string::size_type fifo_title = r.out.find("fifo ↔ right.txt - Tavlo\n");
    EXPECT_TRUE(r.out.starts_with("caf\xEF\xBF\xBD.txt ↔ right.txt - Tavlo\n")) << r.out;
    EXPECT_NE(fifo_title, std::string::npos) << r.out;
    EXPECT_TRUE(r.out.ends_with(" ↔ right.txt - Tavlo\n")) << r.out;
}

} // namespace
} // namespace tavlo
