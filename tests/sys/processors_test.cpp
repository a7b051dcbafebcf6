/*
 * Checks that usable_processors counts the thread's affinity mask rather than the machine's
 * processors: pinned to one, it must answer 1.
 */
#include "sys/processors.hpp"

#include <gtest/gtest.h>
#include <sched.h>

namespace tavlo::sys {
namespace {

TEST(UsableProcessors, CountsOnlyTheProcessorsTheThreadMayRunOn) {
    cpu_set_t saved;
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);

    int first = 0;
    while (!CPU_ISSET(first, &saved))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const std::size_t pinned = usable_processors();
    // The full mask is restored before the check, so later tests run unpinned.
    ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(pinned, 1u);
}

} // namespace
} // namespace tavlo::sys
