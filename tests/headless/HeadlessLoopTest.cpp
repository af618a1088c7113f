// SPDX-License-Identifier: MIT
#include "headless/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include "core/RealClock.h"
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

// In real time the loop sleeps until something happens: what a clock thread leaves as it ends,
// and a wake-up from any other thread (Ctrl-C on the command line), each end its wait at once.
// It never looks again on its own, so `done` is asked once per event, not every few ms.
TEST(HeadlessLoop, InRealTimeWakesForAnEndingClockThreadAndForAWakeUp) {
    RealClock clock;
    HeadlessLoop loop(clock);
    std::atomic<bool> finished{false};
    std::atomic<bool> woken{false};
    std::promise<void> go;
    std::thread worker = clock.StartThread([&, started = go.get_future().share()] {
        started.wait();
        finished = true;  // as a pass's worker does, with no message for the loop
    });
    int looks = 0;
    const auto firstLook = [&] {
        if (++looks == 1) go.set_value();
        return finished.load();
    };
    EXPECT_TRUE(loop.RunUntil(firstLook, std::chrono::seconds(30)));
    EXPECT_LE(looks, 3);
    worker.join();

    looks = 0;
    std::thread other;
    const bool reached = loop.RunUntil(
        [&] {
            if (++looks == 1) other = std::thread([&] { woken = true; loop.Wake(); });
            return woken.load();
        },
        std::chrono::seconds(30));
    other.join();
    EXPECT_TRUE(reached);
    EXPECT_LE(looks, 3);
}

// Hosting the real clock's timers, the loop runs each on its own thread once it is due, also
// one that another thread sets while the loop waits, and still ends by its guard when nothing
// is due before it. Handed back at the loop's end, a pending timer runs on the clock's thread.
TEST(HeadlessLoop, InRealTimeRunsTheClocksTimersItselfWhileItHostsThem) {
    RealClock clock;
    std::atomic<int> fired{0};
    std::thread::id ranOn;
    std::promise<std::thread::id> lateRanOn;
    {
        HeadlessLoop loop(clock);
        ASSERT_TRUE(loop.HostClockTimers());
        clock.StartTimer(1, [&] {
            ranOn = std::this_thread::get_id();
            ++fired;
        });
        EXPECT_TRUE(loop.RunUntil([&] { return fired == 1; }, std::chrono::seconds(30)));
        EXPECT_EQ(ranOn, std::this_thread::get_id());

        std::thread other;
        bool started = false;
        EXPECT_TRUE(loop.RunUntil(
            [&] {
                if (!std::exchange(started, true))
                    other = std::thread([&] { clock.StartTimer(1, [&] { ++fired; }); });
                return fired == 2;
            },
            std::chrono::seconds(30)));
        other.join();

        clock.StartTimer(3600 * 1000, [] {});
        EXPECT_FALSE(loop.RunUntil([] { return false; }, std::chrono::milliseconds(20)));
        clock.StartTimer(1, [&] { lateRanOn.set_value(std::this_thread::get_id()); });
    }
    auto late = lateRanOn.get_future();
    ASSERT_EQ(late.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_NE(late.get(), std::this_thread::get_id());
}

TEST(HeadlessLoop, OnlyARealClocksTimersCanBeHosted) {
    VirtualClock clock;
    HeadlessLoop loop(clock);
    EXPECT_FALSE(loop.HostClockTimers());
}

}  // namespace
}  // namespace veltra
