#include "sys/thread.hpp"

#include <cstdint>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>
#include <thread>

namespace tavlo::sys {
namespace {

constexpr std::size_t mib = std::size_t(1) << 20;

TEST(DetachedThread, RunsTheBodyOnAnotherThreadWithTheStackAsked) {
    std::promise<std::pair<std::thread::id, std::size_t>> seen;
    auto answer = seen.get_future();
    // The body owns a move-only value, as a job with its channel end does.
    auto owned = std::make_unique<int>(7);
    ASSERT_TRUE(start_detached_thread(mib, [&seen, owned = std::move(owned)]() mutable {
        pthread_attr_t attr;
        std::size_t stack = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstacksize(&attr, &stack);
            pthread_attr_destroy(&attr);
        }
        seen.set_value({std::this_thread::get_id(), *owned == 7 ? stack : 0});
    }));
    const auto [id, stack] = answer.get();
    EXPECT_NE(id, std::this_thread::get_id());
    // Not the default stack, which follows ulimit -s (8 MiB on most systems).
    EXPECT_GE(stack, mib);
    EXPECT_LT(stack, 2 * mib);
}

TEST(DetachedThread, ARefusedThreadDropsTheBodyUnrun) {
    auto ran = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = ran;
    const bool started = start_detached_thread(SIZE_MAX / 2, [ran = std::move(ran)] { *ran = true; });
    EXPECT_FALSE(started);
    EXPECT_TRUE(alive.expired());
}

} // namespace
} // namespace tavlo::sys
