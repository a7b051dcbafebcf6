#include "engine/folder.hpp"
#include "engine/folder_pair.hpp"
#include "engine/textfile.hpp"
#include "sys/fs.hpp"
#include "sys/processors.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/sys/no_dac_override.hpp"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tavlo::engine {
namespace {

using ::testing::ElementsAre;

using test_support::NoDacOverride;

const char* status_name(FolderStatus status) {
    switch (status) {
    case FolderStatus::Same:
        return "Same";
    case FolderStatus::Changed:
        return "Changed";
    case FolderStatus::Added:
        return "Added";
    case FolderStatus::Removed:
        return "Removed";
    case FolderStatus::TypeDiffers:
        return "TypeDiffers";
    case FolderStatus::Error:
        return "Error";
    }
    return "?";
}

// One line per entry: indentation by depth, the path ("/" after folders), the status, "binary".
std::vector<std::string> summary(const std::vector<FolderEntry>& entries) {
    std::vector<std::string> lines;
    for (const auto& e : entries) {
        std::string line(2 * e.depth, ' ');
        line += e.path + (e.is_folder ? "/ " : " ") + status_name(e.status);
        if (e.binary)
            line += " binary";
        lines.push_back(line);
    }
    return lines;
}

// Two trees, left/ and right/, in a fresh temporary folder.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sys::create_folders(left));
        ASSERT_TRUE(sys::create_folders(right));
    }

    // A file at side/rel with its parent folders.
    static void file(const std::string& side, const std::string& rel, const std::string& content) {
        std::string path = side + "/" + rel;
        ASSERT_TRUE(sys::create_folders(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(sys::write_file(path, content));
    }
    static void folder(const std::string& side, const std::string& rel) {
        ASSERT_TRUE(sys::create_folders(side + "/" + rel));
    }
    static void link(const std::string& target, const std::string& side, const std::string& rel) {
        ASSERT_EQ(::symlink(target.c_str(), (side + "/" + rel).c_str()), 0);
    }

    std::vector<FolderEntry> walk(const FolderOptions& options = {}) {
        FolderOutcome outcome = compare_folder_roots(left, right, options);
        const auto* entries = std::get_if<Entries>(&outcome);
        if (entries == nullptr) {
            ADD_FAILURE() << "walk failed: " << std::get<Failed>(outcome).message;
            return {};
        }
        return entries->entries;
    }

    const test_support::ScratchFolder m_scratch{"tavlo-folder"};
    const std::string m_root = m_scratch.path().string();
    const std::string left = m_root + "/left";
    const std::string right = m_root + "/right";
};

TEST_F(FolderTest, EmptyFoldersGiveNoEntries) {
    EXPECT_TRUE(walk().empty());
}

TEST_F(FolderTest, FoldersComeFirstThenFilesEachInNameOrder) {
    file(left, "b.txt", "b");
    folder(left, "A");
    file(right, "a.txt", "a");
    folder(right, "C");
    auto entries = walk();
    EXPECT_THAT(summary(entries), ElementsAre("A/ Removed", "C/ Added", "a.txt Added", "b.txt Removed"));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].left_size, std::nullopt); // folders have no size
    EXPECT_EQ(entries[2].left_size, std::nullopt);
    EXPECT_EQ(entries[2].right_size, 1u);
    EXPECT_EQ(entries[3].left_size, 1u);
    EXPECT_EQ(entries[3].right_size, std::nullopt);
}

TEST_F(FolderTest, OrderFollowsTheLowerCaseFormAndKeepsLeftFirst) {
    for (const char* name : {"b.txt", "A.txt", "a_", "C", "Readme"})
        file(left, name, "x");
    for (const char* name : {"b.txt", "A.txt", "a_", "C", "README"})
        file(right, name, "x");
    // "a.txt" sorts before "a_" (0x2E < 0x5F); Readme and README share their lower-case form, and the
    // left name comes first.
    EXPECT_THAT(summary(walk()), ElementsAre("A.txt Same", "a_ Same", "b.txt Same", "C Same",
                                             "Readme Removed", "README Added"));
}

TEST_F(FolderTest, DifferencesDeepDownShowThroughEveryEnclosingFolder) {
    file(left, "same/one.txt", "1\n");
    file(right, "same/one.txt", "1\n");
    file(left, "outer/inner/deep.txt", "old\n");
    file(right, "outer/inner/deep.txt", "new\n");
    file(left, "outer/inner/equal.txt", "e\n");
    file(right, "outer/inner/equal.txt", "e\n");
    EXPECT_THAT(summary(walk()),
                ElementsAre("outer/ Changed", "  outer/inner/ Changed", "    outer/inner/deep.txt Changed",
                            "    outer/inner/equal.txt Same", "same/ Same", "  same/one.txt Same"));

    // The result says whether this level (not a deeper one) holds a difference.
    std::vector<FolderEntry> entries;
    EXPECT_TRUE(compare_folder(left + "/outer", right + "/outer", "outer", 1, {}, entries));
    EXPECT_THAT(summary(entries), ElementsAre("  outer/inner/ Changed", "    outer/inner/deep.txt Changed",
                                              "    outer/inner/equal.txt Same"));
    entries.clear();
    EXPECT_FALSE(compare_folder(left + "/same", right + "/same", "same", 1, {}, entries));
}

TEST_F(FolderTest, OneSidedFoldersAndTypeDifferencesAreNotEntered) {
    file(left, "only-left/x.txt", "x");
    file(right, "both/x", "file inside the folder");
    file(left, "both", "a file here");
    auto entries = walk();
    EXPECT_THAT(summary(entries), ElementsAre("both/ TypeDiffers", "only-left/ Removed"));
    EXPECT_EQ(entries[0].left_size, 11u);
    EXPECT_EQ(entries[0].right_size, std::nullopt);
}

TEST_F(FolderTest, ExcludePatterns) {
    for (const auto& side : {left, right}) {
        file(side, "x.log", "1");
        file(side, "x.log.txt", "1");
        file(side, "logs/x.log", "1");
        file(side, "build/out", "1");
        file(side, "tools/build/out", "1");
        file(side, "src/main.cpp", "1");
        file(side, "X.TXT", "1");
    }
    struct Case {
        std::string pattern;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"*.log",
         {"build/ Same", "  build/out Same", "logs/ Same", "src/ Same", "  src/main.cpp Same", "tools/ Same",
          "  tools/build/ Same", "    tools/build/out Same", "x.log.txt Same", "X.TXT Same"}},
        {"build",
         {"logs/ Same", "  logs/x.log Same", "src/ Same", "  src/main.cpp Same", "tools/ Same", "x.log Same",
          "x.log.txt Same", "X.TXT Same"}},
        {"src/*",
         {"build/ Same", "  build/out Same", "logs/ Same", "  logs/x.log Same", "src/ Same", "tools/ Same",
          "  tools/build/ Same", "    tools/build/out Same", "x.log Same", "x.log.txt Same", "X.TXT Same"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        FolderOptions options;
        options.excludes = {c.pattern};
        EXPECT_EQ(summary(walk(options)), c.entries);
    }
    FolderOptions lower;
    lower.excludes = {"x.txt"}; // case-sensitive: X.TXT stays
    auto entries = summary(walk(lower));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "X.TXT Same"), entries.end());
}

// Names and patterns beyond ASCII: "?" stands for one character, not one byte, whichever of the two is
// ASCII.
TEST_F(FolderTest, ExcludePatternsOnNamesBeyondAscii) {
    for (const auto& side : {left, right}) {
        file(side, "\xC3\xA9.txt", "1"); // é.txt
        file(side, "ab.txt", "1");
        file(side, "\xE6\x97\xA5\xE6\x9C\xAC/a.txt", "1"); // 日本/a.txt
    }
    struct Case {
        std::string pattern;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"?.txt", {"\xE6\x97\xA5\xE6\x9C\xAC/ Same", "ab.txt Same"}},
        {"??.txt",
         {"\xE6\x97\xA5\xE6\x9C\xAC/ Same", "  \xE6\x97\xA5\xE6\x9C\xAC/a.txt Same", "\xC3\xA9.txt Same"}},
        {"\xE6\x97\xA5*", {"ab.txt Same", "\xC3\xA9.txt Same"}},
        {"*/a.txt", {"\xE6\x97\xA5\xE6\x9C\xAC/ Same", "ab.txt Same", "\xC3\xA9.txt Same"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        FolderOptions options;
        options.excludes = {c.pattern};
        EXPECT_EQ(summary(walk(options)), c.entries);
    }
}

TEST_F(FolderTest, FileContentRules) {
    file(left, "bin-same", std::string("a\0b", 3));
    file(right, "bin-same", std::string("a\0b", 3));
    file(left, "bin-diff", std::string("a\0b", 3));
    file(right, "bin-diff", std::string("a\0c", 3));
    file(left, "half-binary", "text\n");
    file(right, "half-binary", std::string("te\0t\n", 5));
    file(left, "crlf", "one\r\ntwo\r\n");
    file(right, "crlf", "one\ntwo\n");
    file(left, "case", "Hello World\n");
    file(right, "case", "hello world\n");
    file(left, "space", "a b\n");
    file(right, "space", "ab\n");
    file(left, "text-same", "same\n");
    file(right, "text-same", "same\n");

    struct Case {
        const char* what;
        FolderOptions options;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"no options",
         {},
         {"bin-diff Changed binary", "bin-same Same binary", "case Changed", "crlf Same",
          "half-binary Changed binary", "space Changed", "text-same Same"}},
        {"strict",
         {{}, false, false, true},
         {"bin-diff Changed binary", "bin-same Same binary", "case Changed", "crlf Changed",
          "half-binary Changed binary", "space Changed", "text-same Same"}},
        {"ignore case and whitespace",
         {{}, true, true, false},
         {"bin-diff Changed binary", "bin-same Same binary", "case Same", "crlf Same",
          "half-binary Changed binary", "space Same", "text-same Same"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summary(walk(c.options)), c.entries);
    }
}

// Equal files get their binary flag without being decoded; it must still be decode_text's verdict on them.
TEST_F(FolderTest, BinaryFlagOfEqualFilesIsTheDecoderVerdict) {
    using namespace std::string_literals;
    const std::string contents[] = {
        ""s,
        "plain text\n"s,
        "a\0b"s,
        "\xEF\xBB\xBF"
        "a\0b"s, // UTF-8 mark: never searched for NUL
        "\xFF\xFE"
        "a\0b\0"s, // UTF-16 LE mark
        "\xFE\xFF"
        "\0a\0b"s, // UTF-16 BE mark
        "\xEF\xBB"
        "\0"s, // two bytes of the UTF-8 mark are no mark
        "\xFF\0"s,
        std::string(7999, 'x') + '\0', // the last byte scanned
        std::string(8000, 'x') + '\0', // the first byte not scanned
        "\x82\xA0\0"s,                 // Shift_JIS bytes with a NUL
    };
    for (std::size_t i = 0; i < std::size(contents); ++i) {
        std::string name = std::to_string(i);
        name.insert(0, 1, 'f');
        file(left, name, contents[i]);
        file(right, name, contents[i]);
    }
    auto entries = walk();
    ASSERT_EQ(entries.size(), std::size(contents));
    for (const auto& entry : entries) {
        const std::string& content = contents[std::stoul(entry.path.substr(1))];
        SCOPED_TRACE(entry.path);
        EXPECT_EQ(entry.status, FolderStatus::Same);
        EXPECT_EQ(entry.binary, std::holds_alternative<Binary>(decode_text(content, std::string())));
        EXPECT_EQ(entry.left_size, content.size());
        EXPECT_EQ(entry.right_size, content.size());
    }
}

TEST_F(FolderTest, WalkLeavesNoDescriptorOpen) {
    auto open_descriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    file(left, "a/b/c.txt", "one\n");
    file(right, "a/b/c.txt", "two\n");
    file(left, "a/same.txt", "same\n");
    file(right, "a/same.txt", "same\n");
    file(left, "top.txt", "x");
    file(right, "top.txt", "x");
    const auto before = open_descriptors();
    EXPECT_THAT(summary(walk()), ElementsAre("a/ Changed", "  a/b/ Changed", "    a/b/c.txt Changed",
                                             "  a/same.txt Same", "top.txt Same"));
    EXPECT_EQ(open_descriptors(), before);
}

TEST_F(FolderTest, UnreadableFilesAndFolders) {
    NoDacOverride guard;
    if (!guard.ok())
        GTEST_SKIP() << "running as root and the DAC override capability cannot be dropped";
    file(left, "secret.txt", "left");
    file(right, "secret.txt", "right");
    file(left, "right-secret.txt", "same");
    file(right, "right-secret.txt", "same");
    file(left, "locked/inside.txt", "x");
    file(right, "locked/inside.txt", "x");
    file(left, "rnox/f", "x");
    file(right, "rnox/f", "x");
    file(left, "both/f", "x");
    file(right, "both/f", "x");
    // Links into a folder that cannot be searched: their metadata fails, but not because they are not
    // there.
    file(m_root, "vault/file", "x");
    folder(m_root, "vault/dir");
    link(m_root + "/vault/file", left, "hidden-file");
    file(right, "hidden-file", "x");
    link(m_root + "/vault/dir", right, "hidden-dir");
    folder(left, "hidden-dir");
    ASSERT_EQ(::chmod((left + "/secret.txt").c_str(), 0), 0);
    ASSERT_EQ(::chmod((right + "/secret.txt").c_str(), 0), 0);
    ASSERT_EQ(::chmod((right + "/right-secret.txt").c_str(), 0), 0);
    ASSERT_EQ(::chmod((left + "/locked").c_str(), 0), 0);
    ASSERT_EQ(::chmod((left + "/rnox").c_str(), 0444), 0); // read, no search
    ASSERT_EQ(::chmod((left + "/both").c_str(), 0), 0);
    ASSERT_EQ(::chmod((right + "/both").c_str(), 0), 0);
    ASSERT_EQ(::chmod((m_root + "/vault").c_str(), 0), 0);

    auto entries = walk();
    // A folder that cannot be listed on a side is an error, its contents not listed (left first); so
    // is a path whose metadata cannot be read. Of two unreadable files the left one is reported.
    EXPECT_THAT(summary(entries),
                ElementsAre("both/ Error", "hidden-dir/ Error", "locked/ Error", "rnox/ Error",
                            "hidden-file Error", "right-secret.txt Error", "secret.txt Error"));
    ASSERT_EQ(entries.size(), 7u);
    const std::string denied = " を読み込めませんでした: Permission denied (os error 13)";
    const std::string details[] = {
        left + "/both" + denied,       right + "/hidden-dir" + denied, left + "/locked" + denied,
        left + "/rnox" + denied,       left + "/hidden-file" + denied, right + "/right-secret.txt" + denied,
        left + "/secret.txt" + denied,
    };
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].detail, details[i]) << i;
    EXPECT_EQ(entries[6].left_size, 4u);
    EXPECT_EQ(entries[6].right_size, 5u);
    EXPECT_EQ(entries[4].right_size, 1u);

    // The roots themselves: a walk that cannot list one fails instead of finding nothing.
    ASSERT_EQ(::chmod(left.c_str(), 0), 0);
    FolderOutcome outcome = compare_folder_roots(left, right, {});
    ASSERT_TRUE(std::holds_alternative<Failed>(outcome));
    EXPECT_EQ(std::get<Failed>(outcome).message, left + denied);
    ASSERT_EQ(::chmod(left.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(right.c_str(), 0444), 0);
    outcome = compare_folder_roots(left, right, {});
    ASSERT_TRUE(std::holds_alternative<Failed>(outcome));
    EXPECT_EQ(std::get<Failed>(outcome).message, right + denied);
}

TEST_F(FolderTest, LinksAreFollowedAndLinksToNowhereCannotBeRead) {
    file(left, "real.txt", "content");
    file(right, "real.txt", "content");
    file(left, "target/a", "a");
    file(right, "target/a", "a");
    link("real.txt", left, "via-link.txt");
    file(right, "via-link.txt", "content");
    link("target", left, "folder-link");
    link("target", right, "folder-link");
    link("missing", left, "dangling");
    link("missing", right, "dangling");
    link("also-missing", left, "dangling-left");
    file(right, "dangling-left", "here");
    link("self", left, "self"); // a link to itself: ELOOP for every look at it
    // Nothing on the left, a loop on the right: both reads would fail, and the left one is told.
    link("right-self", right, "right-self");

    auto entries = walk();
    EXPECT_THAT(summary(entries),
                ElementsAre("folder-link/ Same", "  folder-link/a Same", "target/ Same", "  target/a Same",
                            "dangling Error", "dangling-left Added", "real.txt Same", "right-self Error",
                            "self Error", "via-link.txt Same"));
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[4].detail,
              left + "/dangling を読み込めませんでした: No such file or directory (os error 2)");
    EXPECT_EQ(entries[7].detail,
              left + "/right-self を読み込めませんでした: No such file or directory (os error 2)");
    EXPECT_EQ(entries[8].detail,
              left + "/self を読み込めませんでした: Too many levels of symbolic links (os error 40)");
    EXPECT_EQ(entries[9].left_size, 7u); // the size of the linked file
}

TEST_F(FolderTest, FifosWithoutWriterReadAsEmptyInsteadOfStoppingTheWalk) {
    ASSERT_EQ(::mkfifo((left + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((right + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((left + "/pipe-or-file").c_str(), 0600), 0);
    file(right, "pipe-or-file", "x");
    file(left, "z.txt", "after");
    file(right, "z.txt", "after");

    EXPECT_THAT(summary(walk()), ElementsAre("pipe Same", "pipe-or-file Changed", "z.txt Same"));
}

// No read in a tree waits for another process: a file whose read would wait is an error with the
// system's reason, and the walk goes on.
TEST_F(FolderTest, FilesThatWouldBlockAreErrorsInsteadOfHangingTheWalk) {
    // A FIFO with a writer that has written a little and stays silent.
    ASSERT_EQ(::mkfifo((left + "/silent").c_str(), 0600), 0);
    file(right, "silent", "x");
    const int writer = ::open((left + "/silent").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "x", 1), 1);
    // A pseudo-terminal's master, which waits for its slave.
    const bool ptmx = ::access("/dev/ptmx", R_OK) == 0;
    if (ptmx) {
        link("/dev/ptmx", left, "terminal");
        link("/dev/ptmx", right, "terminal");
    }
    link("/dev/null", left, "null");
    link("/dev/null", right, "null");
    file(left, "z.txt", "after");
    file(right, "z.txt", "after");

    auto entries = walk();
    ::close(writer);
    const std::string blocked = " を読み込めませんでした: Resource temporarily unavailable (os error 11)";
    std::vector<std::string> expected = {"null Same", "silent Error", "z.txt Same"};
    if (ptmx)
        expected.insert(expected.begin() + 2, "terminal Error");
    EXPECT_EQ(summary(entries), expected);
    ASSERT_EQ(entries.size(), expected.size());
    EXPECT_EQ(entries[1].detail, left + "/silent" + blocked);
    if (ptmx) {
        EXPECT_EQ(entries[2].detail, left + "/terminal" + blocked);
    }
}

TEST_F(FolderTest, NamesThatAreNotUtf8AreComparedUnderTheirOwnBytes) {
    file(left, "\xff.txt", "left\n");
    file(right, "\xff.txt", "right\n");
    file(left, "\xfe", "x");
    file(right, "\xfd", "x");
    file(left, "d\xc3", "x"); // a cut-off two-byte sequence
    file(right, "d\xc3", "x");
    auto entries = walk();
    // Both \xfe and \xfd read as U+FFFD; they are still two names, the left one first.
    EXPECT_THAT(summary(entries),
                ElementsAre("d\uFFFD Same", "\uFFFD Removed", "\uFFFD Added", "\uFFFD.txt Changed"));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].raw_path, "d\xc3");
    EXPECT_EQ(entries[1].raw_path, "\xfe");
    EXPECT_EQ(entries[2].raw_path, "\xfd");
    EXPECT_EQ(entries[3].raw_path, "\xff.txt");

    file(left, "sub\x80/inner", "1");
    file(right, "sub\x80/inner", "2");
    entries = walk();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].path, "sub\uFFFD");
    EXPECT_EQ(entries[1].path, "sub\uFFFD/inner");
    EXPECT_EQ(entries[1].raw_path, "sub\x80/inner");
    EXPECT_EQ(entries[1].status, FolderStatus::Changed);
}

TEST_F(FolderTest, LinkCyclesAreNotEnteredAgain) {
    // Both sides lead back to the same ancestor level: what lies below is what that level compares.
    file(left, "sub/f", "1");
    file(right, "sub/f", "1");
    link("..", left, "sub/up");
    link("..", right, "sub/up");
    EXPECT_THAT(summary(walk()), ElementsAre("sub/ Same", "  sub/up/ Same", "  sub/f Same"));

    // One side loops, the other has a real folder there; and two loops to different levels.
    link(".", left, "sub/here");
    folder(right, "sub/here");
    link("..", left, "sub/deep-up");
    link(".", right, "sub/deep-up");
    auto entries = walk();
    EXPECT_THAT(summary(entries), ElementsAre("sub/ Changed", "  sub/deep-up/ Error", "  sub/here/ Error",
                                              "  sub/up/ Same", "  sub/f Same"));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].detail,
              left + "/sub/deep-up を読み込めませんでした: Too many levels of symbolic links (os error 40)");
    EXPECT_EQ(entries[2].detail,
              left + "/sub/here を読み込めませんでした: Too many levels of symbolic links (os error 40)");
}

TEST_F(FolderTest, RootsThatAreNotFolders) {
    file(m_root, "plain", "x");
    struct Case {
        std::string left, right, message;
    };
    const Case cases[] = {
        {m_root + "/missing", right, "左の " + m_root + "/missing はフォルダではありません"},
        {m_root + "/plain", m_root + "/missing", "左の " + m_root + "/plain はフォルダではありません"},
        {left, m_root + "/plain", "右の " + m_root + "/plain はフォルダではありません"},
        {left, m_root + "/bad\xff", "右の " + m_root + "/bad\uFFFD はフォルダではありません"},
    };
    for (const auto& c : cases) {
        FolderOutcome outcome = compare_folder_roots(c.left, c.right, {});
        ASSERT_TRUE(std::holds_alternative<Failed>(outcome)) << c.message;
        EXPECT_EQ(std::get<Failed>(outcome).message, c.message);
    }
    // A root that is a link to a folder is that folder; a trailing slash does not double in paths.
    link("left", m_root, "left-link");
    link("missing", left, "nowhere");
    FolderOutcome outcome = compare_folder_roots(m_root + "/left-link/", right, {});
    ASSERT_TRUE(std::holds_alternative<Entries>(outcome));
    const auto& entries = std::get<Entries>(outcome).entries;
    EXPECT_THAT(summary(entries), ElementsAre("nowhere Error"));
    EXPECT_EQ(entries.at(0).detail,
              m_root + "/left-link/nowhere を読み込めませんでした: No such file or directory (os error 2)");
}

// Many pairs at once go through the pool of threads; the list keeps the walk's order all the same.
TEST_F(FolderTest, ManyPairsKeepTheWalkOrder) {
    std::vector<std::string> expected;
    for (int d = 0; d < 3; ++d) {
        const std::string dir = "dir" + std::to_string(d);
        bool dir_changed = false;
        std::vector<std::string> lines;
        for (int f = 0; f < 150; ++f) {
            char name[16];
            std::snprintf(name, sizeof name, "f%03d", f);
            const std::string rel = dir + "/" + name;
            const bool changed = (f + d) % 7 == 0;
            const bool binary = f % 11 == 0;
            const std::string body = (binary ? std::string("b\0", 2) : std::string("t ")) + rel + "\n";
            file(left, rel, body);
            file(right, rel, changed ? body + "more\n" : body);
            dir_changed |= changed;
            lines.push_back("  " + rel + (changed ? " Changed" : " Same") + (binary ? " binary" : ""));
        }
        expected.push_back(dir + (dir_changed ? "/ Changed" : "/ Same"));
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    EXPECT_EQ(summary(walk()), expected);
}

// Deeper than the levels whose folders stay open, with paths past PATH_MAX: every level has a side
// folder to visit first and a file to compare after the way down, so the walk must come back to
// levels whose folders it had let go.
TEST_F(FolderTest, DeepTreesWithLongPathsAreWalkedWhole) {
    const std::string name(70, 'n'); // 64 levels of these pass PATH_MAX too
    constexpr int levels = 150;
    for (const bool is_left : {true, false}) {
        int fd = ::open((is_left ? left : right).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        for (int i = 0; i < levels; ++i) {
            ASSERT_EQ(::mkdirat(fd, "a", 0700), 0);
            const int a = ::openat(fd, "a", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const int s = ::openat(a, "s", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_EQ(::write(s, is_left ? "1" : "2", 1), 1);
            ::close(s);
            ::close(a);
            const int f = ::openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const std::string body = i % 2 == 0 ? "same" : (is_left ? "left" : "right");
            ASSERT_EQ(::write(f, body.data(), body.size()), static_cast<ssize_t>(body.size()));
            ::close(f);
            ASSERT_EQ(::mkdirat(fd, name.c_str(), 0700), 0);
            const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            ASSERT_GE(child, 0);
            fd = child;
        }
        ::close(fd);
    }
    auto entries = walk();
    // Per level: a/ Changed, a/s Changed, then the way down, and the level's file after it all.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(levels) * 4);
    std::size_t at = 0;
    std::string prefix;
    for (int i = 0; i < levels; ++i) {
        SCOPED_TRACE(i);
        const std::string p = prefix.empty() ? "" : prefix + "/";
        EXPECT_EQ(entries[at].path, p + "a");
        EXPECT_EQ(entries[at].status, FolderStatus::Changed);
        EXPECT_EQ(entries[at + 1].path, p + "a/s");
        EXPECT_EQ(entries[at + 1].status, FolderStatus::Changed);
        EXPECT_EQ(entries[at + 2].path, p + name);
        // The last of these is empty on both sides.
        EXPECT_EQ(entries[at + 2].status, i + 1 < levels ? FolderStatus::Changed : FolderStatus::Same);
        at += 3;
        prefix = p + name;
    }
    EXPECT_GT(prefix.size(), 4096u);
    for (int i = levels - 1; i >= 0; --i, ++at) {
        SCOPED_TRACE(i);
        ASSERT_LT(at, entries.size());
        EXPECT_EQ(entries[at].depth, static_cast<std::uint32_t>(i));
        EXPECT_TRUE(entries[at].path.ends_with("/f") || entries[at].path == "f");
        EXPECT_EQ(entries[at].status, i % 2 == 0 ? FolderStatus::Same : FolderStatus::Changed);
        EXPECT_EQ(entries[at].left_size, 4u);
    }
    // Removal through short paths only.
    for (const auto& side : {left, right}) {
        const std::string top = side + "/" + name, next = top + "/" + name, spare = side + "/spare";
        while (::rename(next.c_str(), spare.c_str()) == 0) {
            std::filesystem::remove_all(top);
            ::rename(spare.c_str(), top.c_str());
        }
        std::filesystem::remove_all(side);
    }
}

TEST_F(FolderTest, HooksSeeEntriesInOrderWithTheContentsOfChangedPairs) {
    file(left, "a/text.txt", "one\ntwo\n");
    file(right, "a/text.txt", "one\nTWO\n");
    file(left, "a/same.txt", "same\n");
    file(right, "a/same.txt", "same\n");
    file(left, "bin", std::string("x\0y", 3));
    file(right, "bin", std::string("x\0z", 3));
    file(left, "gone", "g");
    folder(right, "gone");
    folder(left, "kind");
    file(right, "kind", "k");
    file(right, "new.txt", "n");

    std::vector<std::string> seen;
    FolderWalkHooks hooks;
    // A report in two pieces: they reach on_entry in their order.
    hooks.changed_pair = [](const FolderEntry& entry, PairContents contents) {
        if (contents.left_text && contents.right_text)
            return ReportPieces{entry.path, " text " + std::to_string(contents.left_text->lines.size()) +
                                                "+" + std::string(contents.right_text->lines[1])};
        return ReportPieces{entry.path,
                            " bytes " + contents.left_bytes.substr(2) + contents.right_bytes.substr(2)};
    };
    hooks.on_entry = [&](const WalkedEntry& walked) {
        std::string report;
        for (const std::string& piece : walked.changed_report)
            report += piece;
        seen.push_back(walked.entry.path + (walked.left_is_folder ? "/" : "") + "|" + report);
    };
    FolderOptions options;
    FolderOutcome outcome = compare_folder_roots(left, right, options, hooks);
    ASSERT_TRUE(std::holds_alternative<Entries>(outcome));
    EXPECT_THAT(summary(std::get<Entries>(outcome).entries),
                ElementsAre("a/ Changed", "  a/same.txt Same", "  a/text.txt Changed", "gone/ TypeDiffers",
                            "kind/ TypeDiffers", "bin Changed binary", "new.txt Added"));
    // The folder comes before its contents, still Same; only its list entry is final.
    EXPECT_THAT(seen, ElementsAre("a/|", "a/same.txt|", "a/text.txt|a/text.txt text 2+TWO", "gone|", "kind/|",
                                  "bin|bin bytes yz", "new.txt|"));

    // With ignore_case the text pair is Same and its contents are not handed over.
    seen.clear();
    options.ignore_case = true;
    outcome = compare_folder_roots(left, right, options, hooks);
    EXPECT_THAT(seen, ElementsAre("a/|", "a/same.txt|", "a/text.txt|", "gone|", "kind/|", "bin|bin bytes yz",
                                  "new.txt|"));
}

// Large pairs: a walk that wants only verdicts reads binary pairs in pieces and text pairs whole, and
// must come to what a walk that keeps the contents (and so reads every pair whole) comes to.
TEST_F(FolderTest, LargePairsGetTheSameVerdictsWhetherOrNotTheirContentsAreKept) {
    const std::size_t big = 700 << 10; // a few pieces
    std::string binary(big, 'b');
    binary[10] = '\0';
    std::string text;
    while (text.size() < big)
        text += "line " + std::to_string(text.size()) + "\r\n";
    std::string lf_text = text;
    std::erase(lf_text, '\r');
    auto with = [](std::string s, std::size_t at, char c) {
        s[at] = c;
        return s;
    };
    struct Case {
        const char* name;
        std::string left, right;
        const char* verdict;
    };
    const Case cases[] = {
        {"bin-equal", binary, binary, "Same binary"},
        {"bin-last-byte", binary, with(binary, big - 1, 'c'), "Changed binary"},
        {"bin-piece-edge", binary, with(binary, 256 << 10, 'c'), "Changed binary"},
        {"bin-longer", binary, binary + "x", "Changed binary"},
        {"text-vs-bin", text, with(text, 20, '\0'), "Changed binary"},
        {"text-line-endings", text, lf_text, "Same"}, // decided on the whole text
        {"text-last-line", text, with(text, text.size() - 3, '#'), "Changed"},
        {"text-late-nul", text, with(text, 500 << 10, '\0'), "Changed"}, // a NUL past the probe is text
    };
    for (const Case& c : cases) {
        file(left, c.name, c.left);
        file(right, c.name, c.right);
    }
    const std::vector<FolderEntry> verdicts = walk();
    FolderWalkHooks keep;
    keep.changed_pair = [](const FolderEntry&, PairContents) { return ReportPieces(); };
    FolderOutcome kept = compare_folder_roots(left, right, {}, keep);
    ASSERT_TRUE(std::holds_alternative<Entries>(kept));
    EXPECT_EQ(summary(verdicts), summary(std::get<Entries>(kept).entries));
    ASSERT_EQ(verdicts.size(), std::size(cases));
    for (const FolderEntry& entry : verdicts) {
        auto c = std::find_if(std::begin(cases), std::end(cases),
                              [&](const Case& c) { return entry.path == c.name; });
        ASSERT_NE(c, std::end(cases)) << entry.path;
        EXPECT_EQ(summary({entry})[0], entry.path + " " + c->verdict);
        EXPECT_EQ(entry.left_size, c->left.size()) << entry.path;
        EXPECT_EQ(entry.right_size, c->right.size()) << entry.path;
    }
}

// The ids of the process's threads. A thread that was joined can stay listed for a moment after the
// join returns, so two lists are compared by the threads that came, never by their lengths.
std::set<std::string> running_threads() {
    std::set<std::string> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(task.path().filename().string());
    return ids;
}

std::size_t threads_come(const std::set<std::string>& before, const std::set<std::string>& now) {
    return static_cast<std::size_t>(
        std::count_if(now.begin(), now.end(), [&](const std::string& id) { return before.count(id) == 0; }));
}

// A caller that holds back other work until the walk's threads run is told once, with the threads
// running and before the first entry; the outcome is the walk's all the same, also for trees that have
// no file to hand to the threads.
TEST_F(FolderTest, ThreadsStartedIsToldOnceWithTheThreadsRunningBeforeAnyEntry) {
    const std::size_t workers = sys::usable_processors() - 1;
    // A sanitizer's runtime starts a thread of its own with the process's first thread; it must be
    // among those in `before`.
    std::thread([] {}).join();
    auto check = [&](const char* name, std::size_t threads = 0) {
        const std::vector<FolderEntry> plain = walk();
        const std::set<std::string> before = running_threads();
        int told = 0;
        std::size_t entries_then = 0;
        std::size_t threads_then = 0;
        FolderWalkHooks hooks;
        hooks.threads = threads;
        std::size_t entries = 0;
        hooks.on_entry = [&](const WalkedEntry&) { ++entries; };
        hooks.threads_started = [&] {
            ++told;
            entries_then = entries;
            threads_then = threads_come(before, running_threads());
        };
        FolderOutcome outcome = compare_folder_roots(left, right, {}, hooks);
        ASSERT_TRUE(std::holds_alternative<Entries>(outcome)) << name;
        EXPECT_EQ(summary(std::get<Entries>(outcome).entries), summary(plain)) << name;
        EXPECT_EQ(told, 1) << name;
        EXPECT_EQ(entries_then, 0u) << name;
        EXPECT_EQ(threads_then, threads == 0 ? workers : threads - 1) << name;
    };
    check("empty roots");
    folder(left, "only/folders");
    folder(right, "only/folders");
    check("folders only");
    for (int i = 0; i < 40; ++i) {
        file(left, "d/f" + std::to_string(i), "x" + std::to_string(i % 3));
        file(right, "d/f" + std::to_string(i), "x0");
    }
    check("files");
    check("files, three threads", 3);
}

// A process limit or a small address space refuses threads (std::system_error from std::thread): the
// walk goes on with those it got, down to the calling thread alone, and misses no pair.
TEST_F(FolderTest, RefusedThreadsLeaveTheWalkToTheThreadsItGot) {
    for (int i = 0; i < 60; ++i) {
        const std::string rel = "d" + std::to_string(i % 3) + "/f" + std::to_string(i);
        file(left, rel, "x" + std::to_string(i));
        file(right, rel, i % 5 == 0 ? "other" : "x" + std::to_string(i));
    }
    const std::vector<std::string> expected = summary(walk());
    for (const std::size_t granted : {0, 1, 2}) {
        std::size_t started = 0;
        FolderWalkHooks hooks;
        hooks.threads = 4;
        hooks.start_thread = [&](std::function<void()> body) {
            if (started == granted)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            ++started;
            return std::thread(std::move(body));
        };
        int changed_reports = 0;
        hooks.changed_pair = [](const FolderEntry&, PairContents) { return ReportPieces{"report"}; };
        hooks.on_entry = [&](const WalkedEntry& walked) {
            changed_reports += walked.changed_report == ReportPieces{"report"};
        };
        FolderOutcome outcome = compare_folder_roots(left, right, {}, hooks);
        ASSERT_TRUE(std::holds_alternative<Entries>(outcome)) << granted;
        EXPECT_EQ(summary(std::get<Entries>(outcome).entries), expected) << granted;
        EXPECT_EQ(changed_reports, 12) << granted;
        EXPECT_EQ(started, granted);
    }
}

TEST_F(FolderTest, StoppingAtTheFirstDifferenceStillTellsWhetherThereIsOne) {
    for (int i = 0; i < 100; ++i) {
        const std::string rel = "d" + std::to_string(i % 4) + "/f" + std::to_string(i);
        file(left, rel, "x\r\n");
        file(right, rel, "x\n"); // differ in bytes, equal in lines
    }
    FolderWalkHooks hooks;
    hooks.stop_at_difference = true;
    auto differs = [&](const FolderOptions& options) {
        FolderOutcome outcome = compare_folder_roots(left, right, options, hooks);
        const auto& entries = std::get<Entries>(outcome).entries;
        return std::any_of(entries.begin(), entries.end(),
                           [](const FolderEntry& e) { return e.status != FolderStatus::Same; });
    };
    EXPECT_FALSE(differs({}));
    EXPECT_TRUE(differs({{}, false, false, true})); // strict: the line endings count
    file(right, "d3/zz-late", "only here");
    EXPECT_TRUE(differs({}));
    FolderOptions skip_late;
    skip_late.excludes = {"zz-*"};
    EXPECT_FALSE(differs(skip_late));
}

TEST(GlobMatch, Cases) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"*.log", "a.log", true},
        {"*.log", "logs/a.log", true}, // a star also matches "/"
        {"*.log", "a.log.txt", false},
        {"", "", true},
        {"", "a", false},
        {"a", "", false},
        {"*", "", true},
        {"*", "any/thing", true},
        {"**", "x", true},
        {"?", "é", true}, // one character, two bytes
        {"??", "é", false},
        {"?", "", false},
        {"a?c", "abc", true},
        {"a*b*c", "a-b-b-c", true},
        {"a*b*c", "a-b-b-", false},
        {"*ab", "aab", true},
        {"*a*", "bbb", false},
        {"x.txt", "X.TXT", false}, // case-sensitive
        {"src/*", "src/a/b", true},
        {"src/*", "src", false},
        {"日*語", "日本語", true},
        {"*", "*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(glob_match(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

TEST(ListDirNames, SortedAndEmptyWhenUnlistable) {
    const test_support::ScratchFolder scratch("tavlo-names");
    const std::string dir = scratch.folder("names");
    for (const char* name : {"b", "Ä", "a", "Z", "\xff"})
        ASSERT_TRUE(sys::write_file(dir + "/" + name, ""));
    std::vector<std::string> texts, raws;
    for (const auto& name : list_dir_names(dir)) {
        texts.push_back(name.text);
        raws.push_back(name.raw);
    }
    std::filesystem::remove_all(dir);
    // By lower-case form, byte by byte: a, b, z, ä (C3 A4), U+FFFD (EF BF BD).
    EXPECT_THAT(texts, ElementsAre("a", "b", "Z", "Ä", "\uFFFD"));
    EXPECT_EQ(raws.back(), "\xff");
    EXPECT_TRUE(list_dir_names(dir).empty());
}

// The path and the reason come back apart from the text the walk writes, even where the reason holds
// the separator itself; any other text is no read error.
TEST(SplitReadError, GivesBackThePathAndTheReasonOfTheWalksText) {
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/l/sub/a.txt", "Permission denied (os error 13)"},
        {"", "No such file or directory (os error 2)"},
        {"/l/a", "b を読み込めませんでした: c"},
    };
    for (const auto& c : cases) {
        const std::string text = detail::read_error(c.path, sys::FsError{0, c.reason});
        const std::optional<ReadErrorParts> parts = split_read_error(text);
        ASSERT_TRUE(parts) << text;
        EXPECT_EQ(parts->path, c.path);
        EXPECT_EQ(parts->reason, c.reason);
    }
    EXPECT_FALSE(split_read_error("sub/deep: a link loop"));
    EXPECT_FALSE(split_read_error("a を読み込めませんでした:b"));
}

} // namespace
} // namespace tavlo::engine
