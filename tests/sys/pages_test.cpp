#include "sys/pages.hpp"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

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
    advise_huge_pages(p, 3 * mib);
    for (std::size_t i = 0; i < 3 * mib; ++i)
        p[i] = static_cast<unsigned char>(i * 7 + 1);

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
    EXPECT_EQ(remap_pages(p, mib, SIZE_MAX / 2), nullptr);
    EXPECT_EQ(p[0], 42);
    unmap_pages(p, mib);
}

} // namespace
} // namespace tavlo::sys
