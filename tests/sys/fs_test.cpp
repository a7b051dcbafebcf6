/*
 * Tests the sys file layer against a scratch folder per test: whole-file writes and reads, reads
 * of files whose size is wrong or absent, errors with their errno code and system text, metadata
 * through links, folder creation and listing, reads into a reused buffer, regular-only reads, and
 * the bounds that keep growing and endless files finite. Errors are checked by code, by the
 * not_found and access_denied flags, and by a message of strerror's text followed by " (os error
 * N)".
 */
#include "sys/file.hpp"
#include "sys/fs.hpp"
#include "sys/read_all.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/sys/no_dac_override.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tavlo::sys {
namespace {

using test_support::NoDacOverride;

class FsTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_scratch.path(name); }

    const test_support::ScratchFolder m_scratch{"tavlo-fs"};
    // Declared after m_scratch, so the folder exists when this is initialised, as members
    // initialise in declaration order.
    const std::string m_root = m_scratch.path().string();
};

TEST_F(FsTest, WriteThenReadKeepsEveryByte) {
    // Beyond one read chunk, with NUL and high bytes throughout.
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7919) % 256);
    ASSERT_TRUE(write_file(path("data.bin"), bytes));
    auto read = read_file(path("data.bin"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);

    // Writing again truncates.
    ASSERT_TRUE(write_file(path("data.bin"), "short"));
    EXPECT_EQ(read_file(path("data.bin")).value(), "short");

    ASSERT_TRUE(write_file(path("empty"), ""));
    EXPECT_EQ(read_file(path("empty")).value(), "");
}

TEST_F(FsTest, ReadsFilesWhoseReportedSizeIsWrong) {
    // /proc files report size 0 yet have content; a pipe has no size at all.
    auto status = read_file("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Pid:"), std::string::npos);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string sent(100'000, 'p');
    // The child writes 100000 bytes, more than a default Linux pipe buffer of 64 KiB holds, so
    // read_file must keep reading while the child writes.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::string_view rest = sent;
        while (!rest.empty()) {
            ssize_t put = ::write(fds[1], rest.data(), rest.size());
            // _exit leaves the child without running the parent's exit handlers or gtest teardown.
            if (put <= 0)
                ::_exit(1);
            rest.remove_prefix(static_cast<std::size_t>(put));
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // Reading through /proc/self/fd opens the pipe by path, as any named file would be opened.
    auto got = read_file("/proc/self/fd/" + std::to_string(fds[0]));
    ::close(fds[0]);
    int status_code = 0;
    ::waitpid(child, &status_code, 0);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, sent);
}

TEST_F(FsTest, ReadErrorsCarryTheSystemTextAndCode) {
    ASSERT_TRUE(write_file(path("file"), "x"));
    struct Case {
        std::string path;
        int code;
        bool not_found;
    };
    // ENOTDIR counts as not found like ENOENT, while EISDIR and EINVAL do not.
    const Case cases[] = {
        {path("missing"), ENOENT, true},
        {path("file/below"), ENOTDIR, true}, // a file used as a folder
        {m_root, EISDIR, false},
        // Cut at the NUL, the name would be that of the file that is there.
        {path("file") + std::string(1, '\0') + "junk", EINVAL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto read = read_file(c.path);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().code, c.code);
        EXPECT_EQ(read.error().not_found(), c.not_found);
        EXPECT_FALSE(read.error().access_denied());
        EXPECT_EQ(read.error().message,
                  std::string(std::strerror(c.code)) + " (os error " + std::to_string(c.code) + ")");
    }
    // EPERM is treated as access denied, as the EACCES test below shows for that code.
    EXPECT_TRUE(fs_error(EPERM).access_denied());
}

TEST_F(FsTest, UnreadableFileIsAccessDenied) {
    // Root passes permission checks unless the DAC override capability is dropped, so chmod 0
    // alone would not deny the read.
    NoDacOverride guard;
    if (!guard.ok())
        GTEST_SKIP() << "running as root and the DAC override capability cannot be dropped";
    ASSERT_TRUE(write_file(path("secret"), "x"));
    ASSERT_EQ(::chmod(path("secret").c_str(), 0), 0);
    auto read = read_file(path("secret"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, EACCES);
    EXPECT_TRUE(read.error().access_denied());
    EXPECT_EQ(read.error().message, "Permission denied (os error 13)");
}

TEST_F(FsTest, MetadataFollowsLinks) {
    ASSERT_TRUE(write_file(path("file"), "12345"));
    ASSERT_TRUE(create_folders(path("dir")));
    // Relative link targets resolve against the scratch folder, where the links are.
    ASSERT_EQ(::symlink("file", path("to-file").c_str()), 0);
    ASSERT_EQ(::symlink("dir", path("to-dir").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", path("dangling").c_str()), 0);

    auto file = metadata(path("to-file"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->is_regular);
    EXPECT_FALSE(file->is_folder);
    EXPECT_EQ(file->size, 5u);
    // The same inode shows that the link was followed to its file.
    EXPECT_EQ(file->inode, metadata(path("file"))->inode);

    auto dir = metadata(path("to-dir"));
    ASSERT_TRUE(dir);
    EXPECT_TRUE(dir->is_folder);
    EXPECT_FALSE(dir->is_regular);
    EXPECT_EQ(dir->device, metadata(path("dir"))->device);
    EXPECT_EQ(dir->inode, metadata(path("dir"))->inode);

    // A dangling link is reported as not found, not described as the link itself.
    auto dangling = metadata(path("dangling"));
    ASSERT_FALSE(dangling);
    EXPECT_TRUE(dangling.error().not_found());
}

TEST_F(FsTest, CreateFoldersMakesMissingParents) {
    EXPECT_TRUE(create_folders(path("a/b/c")));
    EXPECT_TRUE(metadata(path("a/b/c")).value().is_folder);
    EXPECT_TRUE(create_folders(path("a/b/c")));  // already there
    EXPECT_TRUE(create_folders(path("a/b/c/"))); // trailing slash

    ASSERT_TRUE(write_file(path("plain"), "x"));
    // An existing file in the way gives ENOTDIR, and a path below it fails as well.
    auto blocked = create_folders(path("plain"));
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().code, ENOTDIR);
    EXPECT_FALSE(create_folders(path("plain/sub")));
}

TEST_F(FsTest, ListingGivesRawNamesWithoutDots) {
    // A name that is not UTF-8 must come back byte for byte.
    const std::vector<std::string> names = {"b", "a.txt", "\xff\xfe-not-utf8", "sub"};
    for (const auto& name : names)
        ASSERT_TRUE(name == "sub" ? create_folders(path(name)) : write_file(path(name), ""));

    auto listing = DirListing::open(m_root);
    ASSERT_TRUE(listing);
    std::vector<std::string> seen;
    // next gives nothing at the end, and otherwise a result that must hold a name.
    while (auto name = listing->next()) {
        ASSERT_TRUE(*name);
        seen.push_back(**name);
    }
    EXPECT_FALSE(listing->next()); // stays at its end
    std::sort(seen.begin(), seen.end());
    auto expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);

    auto missing = DirListing::open(path("missing"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().not_found());
}

TEST_F(FsTest, ListingTellsEntryKindsWithoutFollowingLinks) {
    ASSERT_TRUE(write_file(path("file"), "x"));
    ASSERT_TRUE(create_folders(path("folder")));
    ASSERT_EQ(::symlink("file", path("link-to-file").c_str()), 0);
    ASSERT_EQ(::symlink("folder", path("link-to-folder").c_str()), 0);

    auto listing = DirListing::open(m_root);
    ASSERT_TRUE(listing);
    std::vector<std::pair<std::string, EntryKind>> seen;
    while (auto entry = listing->next_entry()) {
        ASSERT_TRUE(*entry);
        // A file system may not tell; whatever it does tell must be right.
        if ((*entry)->kind != EntryKind::Unknown)
            seen.emplace_back((*entry)->name, (*entry)->kind);
    }
    std::sort(seen.begin(), seen.end());
    for (const auto& [name, kind] : seen) {
        SCOPED_TRACE(name);
        // Links are not followed, so both report Other.
        EXPECT_EQ(kind, name == "file"     ? EntryKind::Regular
                        : name == "folder" ? EntryKind::Folder
                                           : EntryKind::Other);
    }
}

TEST_F(FsTest, ReadIntoABufferDescribesTheOpenFile) {
    ASSERT_TRUE(write_file(path("data"), "twelve bytes"));
    ASSERT_TRUE(write_file(path("big"), std::string(100'000, 'b')));
    ASSERT_EQ(::symlink("data", path("link").c_str()), 0);
    // The buffer is reused from a longer content to a shorter one and back.
    std::string bytes = "left over";
    // big, data, link, big: the buffer shrinks, stays, then grows again.
    for (const char* name : {"big", "data", "link", "big"}) {
        SCOPED_TRACE(name);
        Metadata meta;
        ASSERT_TRUE(read_file(path(name), bytes, meta));
        EXPECT_EQ(bytes, read_file(path(name)).value());
        EXPECT_TRUE(meta.is_regular);
        EXPECT_FALSE(meta.is_folder);
        EXPECT_EQ(meta.size, bytes.size());
        EXPECT_EQ(meta.inode, metadata(path(name)).value().inode);
    }

    // A folder opens but cannot be read; the metadata stays as it was.
    ASSERT_TRUE(create_folders(path("sub")));
    Metadata meta;
    meta.size = 77;
    // The folder opens but the read fails with EISDIR; meta keeps size 77 and is_folder false,
    // although the path is a folder.
    auto folder = read_file(path("sub"), bytes, meta);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().code, EISDIR);
    EXPECT_EQ(meta.size, 77u);
    EXPECT_FALSE(meta.is_folder);
}

TEST_F(FsTest, RegularReadRefusesWhatIsNotARegularFileWithoutWaiting) {
    ASSERT_TRUE(write_file(path("file"), "content"));
    std::filesystem::create_symlink(path("file"), path("link"));
    // A link to a regular file is followed and read.
    EXPECT_EQ(read_regular_file(path("link")).value(), "content");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    // A FIFO with no writer would block a plain open for reading, so an EINVAL here shows it was
    // refused without waiting; a character device and a folder are refused the same way.
    for (const std::string& p : {path("fifo"), std::string("/dev/zero"), m_root}) {
        auto read = read_regular_file(p);
        ASSERT_FALSE(read) << p;
        EXPECT_EQ(read.error().code, EINVAL) << p;
    }
    EXPECT_EQ(read_regular_file(path("missing")).error().code, ENOENT);
}

// A file that grows while it is read (a log, `yes >> file`) reads as it was when it was opened, instead
// of without end.
TEST_F(FsTest, AGrowingFileReadsAsItWasWhenOpened) {
    struct Case {
        const char* name;
        std::string before;
        std::size_t probe; // read_some first, as the console program does for large files
        std::string expected;
    };
    const Case cases[] = {
        {"sized", "abc", 0, "abc"},
        {"sized, probed", "abcdef", 2, "abcdef"},
        {"empty when opened", "", 0, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write_file(path(c.name), c.before));
        auto file = File::open(path(c.name));
        ASSERT_TRUE(file) << c.name;
        // A second descriptor appends 200000 bytes after File::open, which the read must not
        // include.
        const int writer = ::open(path(c.name).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        const std::string more(200'000, 'g');
        ASSERT_EQ(::write(writer, more.data(), more.size()), static_cast<ssize_t>(more.size()));
        ::close(writer);
        std::string bytes;
        // A probe first, then the rest must still end at the size the file had when opened.
        if (c.probe > 0) {
            ASSERT_TRUE(file->read_some(bytes, c.probe)) << c.name;
        }
        ASSERT_TRUE(file->read_rest(bytes)) << c.name;
        EXPECT_EQ(bytes, c.expected) << c.name;
    }
    // A file of /proc says it is empty and is not: it still reads to its end.
    auto status = File::open("/proc/self/status");
    ASSERT_TRUE(status);
    std::string bytes;
    ASSERT_TRUE(status->read_rest(bytes));
    EXPECT_NE(bytes.find("Pid:"), std::string::npos);
}

// What has no size (a device, a pipe) reads up to a limit; beyond it the read fails instead of taking
// all memory (/dev/zero never ends).
TEST_F(FsTest, SpecialFilesReadNoFurtherThanTheirLimit) {
    struct Case {
        std::size_t sent;
        std::size_t limit;
        int error; // 0: read whole
    };
    // Exactly at the limit reads whole; one byte over fails with EFBIG, also for a limit of 0.
    const Case cases[] = {{4, 4, 0}, {5, 4, EFBIG}, {0, 0, 0}, {1, 0, EFBIG}, {200'000, 150'000, EFBIG}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sent) + " bytes, limit " + std::to_string(c.limit));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        // A 1 MiB pipe holds all 200000 bytes, so the single write below finishes with no reader
        // running.
        ASSERT_EQ(::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20), 1 << 20);
        const std::string sent(c.sent, 'p');
        ASSERT_EQ(::write(fds[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
        ::close(fds[1]);
        detail::ReadBounds bounds;
        bounds.special_limit = c.limit;
        std::string bytes;
        auto read = detail::read_all(fds[0], bounds, bytes);
        ::close(fds[0]);
        if (c.error == 0) {
            ASSERT_TRUE(read);
            EXPECT_EQ(bytes, sent);
        } else {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.error().code, c.error);
        }
    }
    // A walk's read of an endless device.
    std::string bytes;
    Metadata meta;
    // /dev/zero never ends, so only the bound for special files stops the read, with EFBIG.
    auto zero = read_file("/dev/zero", bytes, meta);
    ASSERT_FALSE(zero);
    EXPECT_EQ(zero.error().code, EFBIG);
}

} // namespace
} // namespace tavlo::sys
