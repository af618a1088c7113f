#include "headless/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/VirtualClock.h"

namespace veltra {
namespace {

// A test that waits for "every thread waits, at this time" must get that moment: the loop may
// only move time after it has seen the clock still and asked once more.
TEST(HeadlessLoop, LooksAtDoneAgainBeforeMovingTimeOnAStillClock) {
    VirtualClock clock;
    HeadlessLoop loop(clock);
    std::mutex mutex;
    std::condition_variable changed;
    bool go = false;
    std::thread sleeper = clock.StartThread([&] {
        {
            std::unique_lock lock(mutex);  // not a clock wait: the clock is not still meanwhile
            changed.wait(lock, [&] { return go; });
        }
        clock.SleepMs(100);
        clock.SleepMs(100);
    });
    int looks = 0;
    const bool reached = loop.RunUntil(
        [&] {
            if (++looks > 1) return clock.IsQuiescent();
            // The sleeper goes to sleep right after this first look, before the loop idles.
            {
                std::lock_guard lock(mutex);
                go = true;
            }
            changed.notify_all();
            EXPECT_TRUE(clock.WaitUntilQuiescent());
            return false;
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(reached);
    EXPECT_EQ(clock.NowMs(), 0);
    EXPECT_FALSE(loop.RunUntil([] { return false; }, std::chrono::seconds(10)));  // runs it out
    EXPECT_EQ(clock.NowMs(), 200);
    sleeper.join();
}

}  // namespace
}  // namespace veltra
