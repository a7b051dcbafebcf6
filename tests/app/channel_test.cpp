/*
 * Tests a channel's end-of-life rules. A dropped sender closes the channel only after the queued
 * values are taken, and a dropped receiver releases queued values and refuses later sends. Values
 * cross threads in order, and wait_for_value ends on a value, on a timeout or on the sender
 * leaving.
 */
#include "app/channel.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using tavlo::app::make_channel;

TEST(Channel, DroppingTheSenderClosesItAfterWhatWasSent) {
    auto [sender, receiver] = make_channel<int>();
    EXPECT_FALSE(receiver.is_closed());
    EXPECT_TRUE(sender.send(1));
    EXPECT_TRUE(sender.send(2));
    { auto gone = std::move(sender); }
    EXPECT_FALSE(receiver.is_closed()); // two values still to take
    EXPECT_EQ(receiver.try_recv(), 1);
    EXPECT_EQ(receiver.try_recv(), 2);
    EXPECT_EQ(receiver.try_recv(), std::nullopt);
    EXPECT_TRUE(receiver.is_closed());
}

TEST(Channel, DroppingTheReceiverReleasesQueuedAndLaterValues) {
    auto [sender, receiver] = make_channel<std::shared_ptr<int>>();
    auto queued = std::make_shared<int>(1), late = std::make_shared<int>(2);
    EXPECT_TRUE(sender.send(queued));
    // There are two owners: the test and the copy waiting in the queue.
    EXPECT_EQ(queued.use_count(), 2);
    { auto gone = std::move(receiver); }
    EXPECT_EQ(queued.use_count(), 1);
    // send reports false once the receiver is gone, and the count staying 1 shows it kept no copy
    // of the value.
    EXPECT_FALSE(sender.send(late));
    EXPECT_EQ(late.use_count(), 1);
}

TEST(Channel, ValuesCrossThreadsInOrder) {
    auto [sender, receiver] = make_channel<int>();
    std::thread worker([s = std::move(sender)]() mutable {
        for (int i = 0; i < 1000; ++i)
            s.send(i);
    });
    std::vector<int> got;
    // is_closed turns true only once the sender, moved into the worker, is destroyed and the queue
    // is drained, so the loop collects all 1000 values.
    while (!receiver.is_closed()) {
        if (auto v = receiver.try_recv())
            got.push_back(*v);
        else
            std::this_thread::yield();
    }
    worker.join();
    ASSERT_EQ(got.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(got[i], i);
}

TEST(Channel, WaitingEndsWithAValueTheTimeOrTheSender) {
    using namespace std::chrono_literals;
    auto [sender, receiver] = make_channel<int>();
    EXPECT_FALSE(receiver.wait_for_value(1ms)); // nothing sent: the wait runs out

    // A value sent while the receiver waits wakes it; the wait is far longer than the test may take.
    std::thread worker([&s = sender] {
        std::this_thread::sleep_for(5ms);
        s.send(7);
    });
    EXPECT_TRUE(receiver.wait_for_value(10min));
    worker.join();
    EXPECT_TRUE(receiver.wait_for_value(0ms)); // waiting takes nothing
    EXPECT_EQ(receiver.try_recv(), 7);

    // The sender leaving also wakes it, with nothing to receive.
    std::thread leaving([s = std::move(sender)]() mutable {
        std::this_thread::sleep_for(5ms);
        auto gone = std::move(s);
    });
    EXPECT_FALSE(receiver.wait_for_value(10min));
    leaving.join();
    EXPECT_TRUE(receiver.is_closed());
}
