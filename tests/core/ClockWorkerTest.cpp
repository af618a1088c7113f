// SPDX-License-Identifier: MIT
#include "core/ClockWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/RealClock.h"
#include "core/VirtualClock.h"

namespace veltra {
namespace {

// Jobs run in turn on one thread. Parked between them, it counts as waiting, so virtual time
// moves for a job's sleep exactly as for a thread of its own, and nothing is left to move it
// once the job has ended.
TEST(ClockWorker, RunsItsJobsInTurnOnOneThreadThatCountsAsWaitingWhileParked) {
    VirtualClock clock;
    std::vector<std::thread::id> ranOn;
    std::vector<std::int64_t> endedAt;
    {
        ClockWorker worker(clock);
        for (int job = 0; job < 3; ++job) {
            worker.Run([&] {
                ranOn.push_back(std::this_thread::get_id());
                clock.SleepMs(100);
                endedAt.push_back(clock.NowMs());
            });
            ASSERT_TRUE(clock.WaitUntilQuiescent());
            EXPECT_TRUE(clock.AdvanceToNextDeadline());
            worker.Wait();
            ASSERT_TRUE(clock.WaitUntilQuiescent());  // parked: counted as waiting
            EXPECT_FALSE(clock.NextDeadline().has_value());
        }
    }
    ASSERT_EQ(ranOn.size(), 3u);
    EXPECT_NE(ranOn[0], std::this_thread::get_id());
    EXPECT_EQ(ranOn[1], ranOn[0]);
    EXPECT_EQ(ranOn[2], ranOn[0]);
    EXPECT_EQ(endedAt, (std::vector<std::int64_t>{100, 200, 300}));
}

// A loop that waits for what a pass leaves behind wakes at each job's end, as it does when a
// clock thread ends.
TEST(ClockWorker, EachJobsEndIsToldToTheThreadEndListener) {
    RealClock clock;
    std::mutex mutex;
    std::condition_variable told;
    int ends = 0;
    clock.SetThreadEndListener([&] {
        {
            std::lock_guard lock(mutex);
            ++ends;
        }
        told.notify_all();
    });
    {
        ClockWorker worker(clock);
        worker.Wait();  // nothing handed over yet
        for (int job = 1; job <= 2; ++job) {
            worker.Run([] {});
            std::unique_lock lock(mutex);
            EXPECT_TRUE(told.wait_for(lock, std::chrono::seconds(30), [&] { return ends == job; }));
        }
    }
    clock.SetThreadEndListener(nullptr);
    EXPECT_EQ(ends, 3);  // and the thread's own end
}

}  // namespace
}  // namespace veltra
