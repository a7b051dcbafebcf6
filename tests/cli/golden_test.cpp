// Golden-file tests of every report format: the whole standard output of a run, byte for byte.
// Set TAVLO_UPDATE_GOLDEN=1 to rewrite the files after a deliberate change, then review the diff.

#include "cli_test_support.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace tavlo::cli {
namespace {

using testing::plain_env;

// One run of the driver. The name is both the test-name suffix and the golden file
// golden/<name>.out, and the paths in args are relative to TAVLO_TEST_DATA.
struct GoldenCase {
    const char* name;
    std::vector<std::string> args;
    // Equal inputs give 0 and differing ones give 1. Without --strict, line-ending or
    // final-newline differences alone give 0, and every --git-external case expects 0.
    std::uint32_t exit_code;
    // Console width seen by the driver; nullopt means none is known. side_columns10 sets 10
    // without passing -W.
    std::optional<std::size_t> console_width = std::nullopt;
    // Language of the environment. Cases that choose a language with --lang leave this at English.
    catalog::Lang os_lang = catalog::Lang::en;
    // Sets both is_terminal and color_supported in the test body; unified_terminal_auto is the
    // only case that sets it.
    bool terminal = false;
};

// Lets googletest print just the case name when a check fails.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

// Names must be unique and made of letters, digits and underscores, because they become test
// names. In git_renamed, the last argument adds blank lines, spaces and a CRLF around the rename
// lines. The missing side is given as /dev/null or NUL, and git_unmerged passes only the path.
const GoldenCase golden_cases[] = {
    // Unified format.
    {"unified", {"text/old.txt", "text/new.txt"}, 1},
    {"unified_color", {"--color=always", "text/old.txt", "text/new.txt"}, 1},
    {"unified_terminal_auto", {"text/old.txt", "text/new.txt"}, 1, std::nullopt, catalog::Lang::en, true},
    {"unified_context0", {"-U0", "text/old.txt", "text/new.txt"}, 1},
    {"unified_context1", {"--context=1", "text/old.txt", "text/new.txt"}, 1},
    {"unified_empty_left", {"text/empty.txt", "text/one_line.txt"}, 1},
    {"unified_equal", {"text/old.txt", "text/old.txt"}, 0},
    {"unified_labels", {"-L", "before", "--label=after", "text/old.txt", "text/new.txt"}, 1},
    {"unified_final_newline_only", {"text/no_final.txt", "text/final.txt"}, 0},
    {"unified_no_newline_marker", {"text/no_final.txt", "text/one_line.txt"}, 1},
    {"unified_ignore_case", {"-i", "text/old.txt", "text/new.txt"}, 1},
    {"unified_wide", {"text/wide_old.txt", "text/wide_new.txt"}, 1},
    {"unified_shift_jis", {"text/sjis.txt", "text/utf8_ja.txt"}, 0},
    // --strict: non-content differences.
    {"strict_line_endings", {"--strict", "text/lf.txt", "text/crlf.txt"}, 1},
    {"strict_line_endings_color", {"--strict", "--color=always", "text/lf.txt", "text/crlf.txt"}, 1},
    {"strict_line_endings_ja", {"--strict", "--lang", "ja", "text/lf.txt", "text/crlf.txt"}, 1},
    {"strict_final_newline", {"--strict", "text/no_final.txt", "text/final.txt"}, 1},
    {"strict_final_newline_moved", {"--strict", "-U0", "text/final.txt", "text/just_a.txt"}, 1},
    {"stat_strict_final_newline_moved", {"--stat", "--strict", "text/final.txt", "text/just_a.txt"}, 1},
    // The last lines are not partners: no row turns into a changed line.
    {"strict_final_newline_unpaired", {"--strict", "text/no_final.txt", "text/abc_final.txt"}, 1},
    {"strict_final_newline_unpaired_mirror", {"--strict", "text/abc_final.txt", "text/no_final.txt"}, 1},
    {"side_strict_final_unpaired",
     {"-y", "--strict", "-W", "40", "text/no_final.txt", "text/abc_final.txt"},
     1},
    {"strict_encoding_nl", {"--strict", "--lang=nl", "text/bom.txt", "text/lf.txt"}, 1},
    {"strict_shift_jis", {"--strict", "text/sjis.txt", "text/utf8_ja.txt"}, 1},
    // Side by side.
    {"side_wide", {"-y", "text/old.txt", "text/new.txt"}, 1},
    {"side_width40", {"-y", "-W", "40", "text/old.txt", "text/new.txt"}, 1},
    {"side_color", {"-y", "--color=always", "-W", "60", "text/old.txt", "text/new.txt"}, 1},
    {"side_wide_chars", {"-y", "-W", "50", "text/wide_old.txt", "text/wide_new.txt"}, 1},
    {"side_wide_chars_color",
     {"-y", "--color=always", "-W", "50", "text/wide_old.txt", "text/wide_new.txt"},
     1},
    {"side_min_width", {"--side-by-side", "-W20", "text/wide_old.txt", "text/wide_new.txt"}, 1},
    {"side_blocks_color", {"-y", "-U1", "-W", "40", "--color=always", "text/old.txt", "text/new.txt"}, 1},
    {"side_columns10", {"-y", "text/old.txt", "text/new.txt"}, 1, 10},
    {"side_long_names",
     {"-y", "-W", "40", "-L", "a/very/long/path/to/the/left/file.txt", "text/old.txt", "text/new.txt"},
     1},
    {"side_strict_final", {"-y", "--strict", "--color=always", "text/no_final.txt", "text/final.txt"}, 1},
    {"side_strict_endings", {"-y", "--strict", "text/lf.txt", "text/crlf.txt"}, 1},
    {"side_strict_zh_color",
     {"-y", "--strict", "--color=always", "--lang=zh_CN", "-W", "60", "text/no_final.txt", "text/final.txt"},
     1},
    // Summary and quiet.
    {"stat", {"--stat", "text/old.txt", "text/new.txt"}, 1},
    {"stat_ja", {"--stat", "text/old.txt", "text/new.txt"}, 1, std::nullopt, catalog::Lang::ja},
    {"stat_equal", {"--stat", "text/lf.txt", "text/lf.txt"}, 0},
    {"stat_endings", {"--stat", "text/lf.txt", "text/crlf.txt"}, 0},
    {"stat_endings_strict", {"--stat", "--strict", "text/lf.txt", "text/crlf.txt"}, 1},
    {"stat_no_final_ko", {"--stat", "--lang", "ko", "text/no_final.txt", "text/one_line.txt"}, 1},
    {"quiet", {"-q", "text/old.txt", "text/new.txt"}, 1},
    {"quiet_brief_equal", {"--brief", "text/old.txt", "text/old.txt"}, 0},
    // Binary files.
    {"binary", {"bin/a.bin", "bin/b.bin"}, 1},
    {"binary_equal", {"bin/a.bin", "bin/a.bin"}, 0},
    {"binary_stat_equal", {"--stat", "bin/a.bin", "bin/a.bin"}, 0},
    {"binary_stat_ja", {"--stat", "--hex", "--lang", "ja", "bin/a.bin", "bin/b.bin"}, 1},
    {"hex", {"--hex", "bin/a.bin", "bin/b.bin"}, 1},
    {"hex_color", {"--hex", "--color=always", "bin/a.bin", "bin/b.bin"}, 1},
    {"hex_ja_color", {"--hex", "--color=always", "--lang", "ja", "bin/a.bin", "bin/b.bin"}, 1},
    {"hex_blocks", {"--hex", "bin/big_a.bin", "bin/big_b.bin"}, 1},
    {"hex_context0", {"--hex", "-U", "0", "bin/big_a.bin", "bin/big_b.bin"}, 1},
    {"hex_text_against_binary", {"--hex", "text/lf.txt", "bin/a.bin"}, 1},
    // Folders.
    {"folder", {"-r", "tree/left", "tree/right"}, 1},
    {"folder_color", {"-r", "--color=always", "tree/left/", "tree/right"}, 1},
    {"folder_ja_color",
     {"-r", "--color=always", "tree/left", "tree/right"},
     1,
     std::nullopt,
     catalog::Lang::ja},
    {"folder_side", {"-r", "-y", "-W", "60", "tree/left", "tree/right"}, 1},
    {"folder_stat", {"-r", "--stat", "tree/left", "tree/right"}, 1},
    {"folder_stat_strict_ja", {"-r", "--stat", "--strict", "--lang", "ja", "tree/left", "tree/right"}, 1},
    {"folder_exclude_labels",
     {"-r", "-x*.log", "-x", "docs", "-L", "old", "-L", "new", "tree/left", "tree/right"},
     1},
    {"folder_quiet", {"-r", "-q", "tree/left", "tree/right"}, 1},
    {"folder_equal_stat", {"-r", "--stat", "tree/left/docs", "tree/left/docs"}, 0},
    // Git's external diff convention.
    {"git_modified",
     {"--git-external", "x.txt", "text/old.txt", "abc", "100644", "text/new.txt", "def", "100644"},
     0},
    {"git_new_file",
     {"--git-external", "x.txt", "/dev/null", "0000", ".", "text/one_line.txt", "def", "100644"},
     0},
    {"git_deleted", {"--git-external", "x.txt", "text/one_line.txt", "abc", "100644", "NUL", "0000", "."}, 0},
    {"git_mode_only",
     {"--git-external", "run.sh", "text/lf.txt", "abc", "100644", "text/lf.txt", "abc", "100755"},
     0},
    {"git_renamed",
     {"--git-external", "--color=always", "old.txt", "text/old.txt", "abc", "100644", "text/new.txt", "def",
      "100644", "new.txt", "similarity index 90%\n\n  rename from old.txt  \r\nrename to new.txt\n"},
     0},
    {"git_side_by_side",
     {"--git-external", "-y", "-W", "60", "x.txt", "text/old.txt", "abc", "100644", "text/new.txt", "def",
      "100644"},
     0},
    {"git_stat_pt",
     {"--git-external", "--stat", "--lang", "pt-BR", "x.txt", "text/old.txt", "abc", "100644", "text/new.txt",
      "def", "100644"},
     0},
    {"git_unmerged", {"--git-external", "conflict.txt"}, 0},
    {"git_unmerged_zh", {"--git-external", "--lang", "zh-CN", "conflict.txt"}, 0},
};

// Returns an empty string when the file cannot be opened, which is why existence is asserted
// before comparing.
std::string read_golden(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {
protected:
    // Changes the process working folder so that the relative input and golden paths resolve. If
    // it fails, the assertion stops the case before it runs.
    void SetUp() override { ASSERT_EQ(chdir(TAVLO_TEST_DATA), 0); }
};

TEST_P(GoldenTest, MatchesGoldenFile) {
    const GoldenCase& c = GetParam();
    // Starts from the plain environment, then applies the case's width, language and terminal
    // settings.
    CliEnv env = plain_env();
    env.width = c.console_width;
    env.lang = c.os_lang;
    env.is_terminal = c.terminal;
    env.color_supported = c.terminal;
    const CliOutput out = run_cli(c.args, env);
    // No case may write to standard error, including the ones whose exit code reports differences.
    EXPECT_EQ(out.stderr, "");
    EXPECT_EQ(out.exit_code, c.exit_code);

    const std::string path = std::string("golden/") + c.name + ".out";
    // Any non-empty value enables update mode, while an empty assignment does not. The stderr and
    // exit-code checks above still run before the file is rewritten.
    if (const char* update = std::getenv("TAVLO_UPDATE_GOLDEN"); update && *update) {
        std::ofstream(path, std::ios::binary) << out.stdout;
        return;
    }
    // Asserted so that a missing file stops the case instead of comparing against an empty string.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(out.stdout, read_golden(path)) << "golden file " << path;
}

// Test names come out as Reports/GoldenTest.MatchesGoldenFile/<case name>, so a single case can be
// filtered by its name.
INSTANTIATE_TEST_SUITE_P(Reports, GoldenTest, ::testing::ValuesIn(golden_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavlo::cli
