// SPDX-License-Identifier: MIT
#include "core/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace veltra {
namespace {

// Three timers are set out of order, and the one at 300 ms is cancelled before any time passes.
TEST(VirtualClock, TimersFireOnceInDeadlineOrderAndCanBeCancelled) {
    VirtualClock clock;
    std::vector<int> fired;
    clock.StartTimer(500, [&] { fired.push_back(500); });
    const auto cancelled = clock.StartTimer(300, [&] { fired.push_back(300); });
    clock.StartTimer(100, [&] { fired.push_back(100); });
    // The first cancel finds the timer and returns true. The second call with the same handle
    // finds nothing left to cancel.
    EXPECT_TRUE(clock.CancelTimer(cancelled));
    EXPECT_FALSE(clock.CancelTimer(cancelled));

    // At 499 ms only the 100 ms timer has fired. The 500 ms timer needs the last millisecond, so a
    // timer fires when time reaches its deadline, not before.
    clock.AdvanceBy(499);
    EXPECT_EQ(fired, std::vector<int>{100});
    EXPECT_EQ(clock.NowMs(), 499);
    clock.AdvanceBy(1);
    EXPECT_EQ(fired, (std::vector<int>{100, 500}));
    // Every timer has now fired or been cancelled, so no deadline is left to advance to.
    EXPECT_FALSE(clock.AdvanceToNextDeadline());
}

TEST(VirtualClock, SleepingThreadWakesAtItsVirtualDeadline) {
    VirtualClock clock;
    std::vector<std::int64_t> wakes;
    std::thread worker = clock.StartThread([&] {
        for (int i = 0; i < 3; ++i) {
            clock.SleepMs(2000);
            wakes.push_back(clock.NowMs());
        }
    });
    // The worker wakes at each 2000 ms deadline in turn and reads 2000, 4000 and 6000. After that
    // it ends, and the rest of the 10000 ms passes with no sleeper.
    clock.AdvanceBy(10000);
    worker.join();
    EXPECT_EQ(wakes, (std::vector<std::int64_t>{2000, 4000, 6000}));
}

TEST(VirtualClock, QuiescentOnlyWhileEveryClockThreadWaits) {
    VirtualClock clock;
    EXPECT_TRUE(clock.IsQuiescent());
    std::atomic<bool> release{false};
    std::thread worker = clock.StartThread([&] {
        while (!release) std::this_thread::yield();  // busy: not waiting on anything
        clock.SleepMs(100);
    });
    // No thread is sleeping yet, but the worker is spinning rather than waiting, so the clock is
    // not quiescent.
    EXPECT_FALSE(clock.IsQuiescent());
    release = true;
    // After release, the worker reaches SleepMs(100). Waiting for quiescence here makes sure its
    // deadline exists before NextDeadline reads it.
    ASSERT_TRUE(clock.WaitUntilQuiescent());
    EXPECT_EQ(clock.NextDeadline(), 100);
    EXPECT_TRUE(clock.AdvanceToNextDeadline());
    worker.join();
    EXPECT_TRUE(clock.IsQuiescent());
}

TEST(VirtualClock, TickCountFollowsVirtualTime) {
    // The 1000 passed to the constructor offsets the tick count: 1000 + 1500 advanced gives 2500.
    VirtualClock clock(1000);
    clock.StartTimer(1500, [] {});
    clock.AdvanceBy(1500);
    EXPECT_EQ(clock.TickCount(), 2500u);
}

}  // namespace
}  // namespace veltra
