#include "sys/mapped_file.hpp"
#include "tests/support/scratch_folder.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace tavlo::sys {
namespace {

using test_support::ScratchFolder;

TEST(MappedFile, ShowsTheBytesMeasuredAtTheOpening) {
    ScratchFolder scratch;
    const std::string content = "first line\nsecond line\n" + std::string(10000, 'x');
    const std::string path = scratch.file("a.txt", content);
    auto file = File::open(path);
    ASSERT_TRUE(file);
    // Bytes appended after the opening are not part of the file as it was measured.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(content.size() + 5000)), 0);
    auto mapped = MappedFile::map(*file);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->bytes(), content);
    EXPECT_FALSE(mapped->watch().lost_bytes());
    EXPECT_EQ(mapped->watch().size(), content.size());

    MappedFile moved = std::move(*mapped);
    EXPECT_FALSE(*mapped);
    EXPECT_EQ(moved.bytes(), content);
}

TEST(MappedFile, RefusesWhatItCannotShowWhole) {
    ScratchFolder scratch;
    auto empty = File::open(scratch.file("empty", ""));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(MappedFile::map(*empty));

    auto folder = File::open(scratch.folder("sub"));
    ASSERT_TRUE(folder);
    EXPECT_FALSE(MappedFile::map(*folder));

    // Cut shorter between the opening and the mapping: the caller reads it instead.
    const std::string path = scratch.file("shrinks", std::string(20000, 'y'));
    auto shrinks = File::open(path);
    ASSERT_TRUE(shrinks);
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    EXPECT_FALSE(MappedFile::map(*shrinks));
}

// The file loses its last pages while mapped: reading them gives zeros instead of ending the program
// with SIGBUS, and the watch, which outlives the mapping, says so. The pages still held read as before.
TEST(MappedFile, AFileCutShortReadsAsZerosAndIsReported) {
    ScratchFolder scratch;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::string path = scratch.file("cut", std::string(4 * page, 'z'));
    auto file = File::open(path);
    ASSERT_TRUE(file);
    auto mapped = MappedFile::map(*file);
    ASSERT_TRUE(mapped);
    const MappingWatch watch = mapped->watch();
    const std::string_view bytes = mapped->bytes();

    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(page + 10)), 0);
    EXPECT_EQ(bytes[page - 1], 'z');
    EXPECT_FALSE(watch.lost_bytes());
    EXPECT_EQ(bytes[3 * page + 7], '\0');
    EXPECT_EQ(bytes[2 * page], '\0');
    EXPECT_TRUE(watch.lost_bytes());
    EXPECT_EQ(bytes[0], 'z');

    *mapped = MappedFile();
    EXPECT_TRUE(watch.lost_bytes());
}

// A bus error outside every mapping is not absorbed: it still ends the program (by the signal, or by a
// sanitizer's report of it).
TEST(MappedFileDeathTest, ABusErrorElsewhereStillEndsTheProgram) {
    ScratchFolder scratch;
    auto file = File::open(scratch.file("any", "some bytes"));
    ASSERT_TRUE(file);
    auto mapped = MappedFile::map(*file); // puts the handler in place
    ASSERT_TRUE(mapped);
    EXPECT_DEATH(::raise(SIGBUS), "");
}

} // namespace
} // namespace tavlo::sys
