#include "engine/big_array.hpp"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using tavlo::engine::detail::BigArray;

namespace {

// The process's mapped address space, in KiB.
long mapped_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:"))
            return std::stol(line.substr(7));
    return -1;
}

} // namespace

// Blocks of 2 MiB and more are mapped in whole huge pages, so their mapping is longer than they are; every
// step from one size to the next must move all of that mapping, with the values in it, and the end must
// give all of it back.
TEST(BigArray, KeepsItsValuesWhileGrowingAcrossHugePageSizesAndGivesBackAllItMapped) {
    const long before = mapped_kib();
    ASSERT_GT(before, 0);
    {
        constexpr std::size_t start = 750'001; // 3,000,004 bytes: neither a power of two nor whole huge pages
        BigArray<std::uint32_t> values(start);
        for (std::size_t i = 0; i < start; ++i) {
            ASSERT_EQ(values[i], 0u);
            values[i] = static_cast<std::uint32_t>(i * 7 + 1);
        }
        constexpr std::size_t end = 5'000'000; // past 16 MiB, through several moves
        for (std::size_t i = start; i < end; ++i)
            values.push_back(static_cast<std::uint32_t>(i * 7 + 1));
        ASSERT_EQ(values.size(), end);
        for (std::size_t i = 0; i < end; ++i)
            ASSERT_EQ(values[i], static_cast<std::uint32_t>(i * 7 + 1)) << "at " << i;

        BigArray<std::uint32_t> small(1000);
        small.reserve(start); // from the heap to a mapping
        small.reserve(end);   // and on between mappings
        for (std::size_t i = 0; i < 1000; ++i)
            ASSERT_EQ(small[i], 0u);
    }
    EXPECT_EQ(mapped_kib(), before);
}
