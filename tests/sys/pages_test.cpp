/*
 * Exercises the page-mapping helpers. A fresh mapping reads as zeros. Growing it with remap_pages
 * keeps the old bytes and zero-fills the new tail. An oversized request gives null and leaves an
 * existing block as it was. populate_pages makes present exactly the pages a block touches, which
 * mincore then shows.
 */
#include "sys/pages.hpp"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace tavlo::sys {
namespace {

constexpr std::size_t mib = std::size_t(1) << 20;

bool all_zero(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST(Pages, GrowingKeepsTheBytesAndAddsZeroedOnes) {
    auto* p = static_cast<unsigned char*>(map_pages(3 * mib));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(all_zero(p, 3 * mib));
    // The advice is given before the block is written, and the test checks only that growing keeps
    // what was written afterwards.
    advise_huge_pages(p, 3 * mib);
    for (std::size_t i = 0; i < 3 * mib; ++i)
        p[i] = static_cast<unsigned char>(i * 7 + 1);

    // q may differ from p, so the old bytes are read back through q.
    auto* q = static_cast<unsigned char*>(remap_pages(p, 3 * mib, 9 * mib));
    ASSERT_NE(q, nullptr);
    bool kept = true;
    for (std::size_t i = 0; i < 3 * mib; ++i)
        kept = kept && q[i] == static_cast<unsigned char>(i * 7 + 1);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(all_zero(q + 3 * mib, 6 * mib));
    unmap_pages(q, 9 * mib);
}

TEST(Pages, ARefusedRequestGivesNullAndLeavesTheBlock) {
    EXPECT_EQ(map_pages(SIZE_MAX / 2), nullptr);
    auto* p = static_cast<unsigned char*>(map_pages(mib));
    ASSERT_NE(p, nullptr);
    p[0] = 42;
    // A refused growth leaves p mapped with its contents, so it is still read and unmapped at the
    // old size.
    EXPECT_EQ(remap_pages(p, mib, SIZE_MAX / 2), nullptr);
    EXPECT_EQ(p[0], 42);
    unmap_pages(p, mib);
}

// A block that starts and ends inside pages has every page it touches made present, and nothing else;
// what it holds stays as it was. A refusal (an older system, memory that cannot be written) only says so.
TEST(Pages, PopulatingMakesEveryPageOfTheBlockPresent) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    auto* p = static_cast<unsigned char*>(map_pages(8 * page));
    ASSERT_NE(p, nullptr);
    p[page] = 42;
    // The block runs from page 1 offset 100 to page 4 offset 100, so it touches pages 1, 2, 3 and
    // 4 and no others.
    if (!populate_pages(p + page + 100, 3 * page)) {
        unmap_pages(p, 8 * page);
        GTEST_SKIP() << "the system does not populate pages on request";
    }
    // mincore writes one byte per page, and its low bit is set when the page is resident.
    std::vector<unsigned char> present(8);
    ASSERT_EQ(::mincore(p, 8 * page, present.data()), 0);
    EXPECT_FALSE(present[0] & 1);
    for (std::size_t i = 1; i <= 4; ++i)
        EXPECT_TRUE(present[i] & 1) << "page " << i;
    EXPECT_FALSE(present[5] & 1);
    EXPECT_EQ(p[page], 42);
    // Byte page holds the 42 written before populating; the next 4 × page − 1 bytes cover the rest
    // of pages 1 to 4.
    EXPECT_TRUE(all_zero(p + page + 1, 4 * page - 1));
    unmap_pages(p, 8 * page);

    void* r = ::mmap(nullptr, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(r, MAP_FAILED);
    EXPECT_FALSE(populate_pages(r, page));
    ::munmap(r, page);
}

} // namespace
} // namespace tavlo::sys
