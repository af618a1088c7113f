// SPDX-License-Identifier: MIT
#include "headless/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/RealClock.h"
#include "core/TimeDriver.h"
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

// Time that moves by itself, as a real clock's does, with every event the loop hears of made by
// the test at a set moment: just before the loop waits (when it asks for the next deadline of
// the timers it hosts). The loop's turns can then be counted exactly.
class HandDriver final : public TimeDriver {
public:
    Clock& DrivenClock() override { return m_clock; }
    void SetLoopListener(std::function<void()> wake) override { m_wake = std::move(wake); }
    std::chrono::milliseconds LoopGuard() const override { return std::chrono::seconds(30); }

    bool HostTimers(std::function<void()> changed) override {
        m_changed = std::move(changed);
        ++m_hostChanges;
        return true;
    }
    // The loop waits until the deadline returned, which has then passed: the timers pending
    // now are due when it looks again. One set by the event is not among them.
    std::optional<std::chrono::steady_clock::time_point> NextHostedDeadline() override {
        ++m_waits;
        std::optional<std::chrono::steady_clock::time_point> deadline;
        if (!m_timers.empty()) deadline = std::chrono::steady_clock::time_point{};
        for (Timer& timer : m_timers) timer.due = true;
        if (auto event = std::exchange(m_beforeWait, nullptr)) event();
        return deadline;
    }
    bool RunHostedTimers() override {
        bool ran = false;
        for (auto it = m_timers.begin(); it != m_timers.end();) {
            if (!it->due) {
                ++it;
                continue;
            }
            auto callback = std::move(it->callback);
            it = m_timers.erase(it);
            callback();
            ran = true;
        }
        return ran;
    }

    // Sets a timer as a clock thread would, telling the host.
    void SetTimer(std::function<void()> callback) {
        m_timers.push_back({std::move(callback), false});
        if (m_changed) m_changed();
    }
    // A clock thread ended, or another reason to look again.
    void Report() {
        if (m_wake) m_wake();
    }
    // Runs once, the next time the loop is about to wait.
    void BeforeNextWait(std::function<void()> event) { m_beforeWait = std::move(event); }

    bool Listening() const { return static_cast<bool>(m_wake); }
    bool Hosted() const { return static_cast<bool>(m_changed); }
    int HostChanges() const { return m_hostChanges; }
    int Waits() const { return m_waits; }

private:
    struct Timer {
        std::function<void()> callback;
        bool due;
    };

    VirtualClock m_clock;  // only for the loop's queue; nothing here moves its time
    std::function<void()> m_wake;
    std::function<void()> m_changed;
    std::function<void()> m_beforeWait;
    std::vector<Timer> m_timers;
    int m_hostChanges = 0;
    int m_waits = 0;
};

// Where time moves by itself the loop sleeps until something happens: what its driver reports
// (a clock thread ending) and a wake-up from any other thread (Ctrl-C on the command line) each
// end its wait. It never looks again on its own, so `done` is asked once per event.
TEST(HeadlessLoop, WhereTimeMovesByItselfWakesOnlyForWhatItsDriverReportsAndForAWakeUp) {
    HandDriver time;
    int looks = 0;
    {
        HeadlessLoop loop(time);
        ASSERT_TRUE(loop.HostClockTimers());  // only so that the driver sees each wait begin
        EXPECT_TRUE(time.Listening());

        bool finished = false;
        time.BeforeNextWait([&] {
            std::thread([&] {
                finished = true;  // as a pass's worker does, with no message for the loop
                time.Report();
            }).join();
        });
        EXPECT_TRUE(loop.RunUntil(
            [&] {
                ++looks;
                return finished;
            },
            std::chrono::seconds(30)));
        EXPECT_EQ(looks, 2);
        EXPECT_EQ(time.Waits(), 1);

        looks = 0;
        bool woken = false;
        time.BeforeNextWait([&] {
            std::thread([&] {
                woken = true;
                loop.Wake();
            }).join();
        });
        EXPECT_TRUE(loop.RunUntil(
            [&] {
                ++looks;
                return woken;
            },
            std::chrono::seconds(30)));
        EXPECT_EQ(looks, 2);
        EXPECT_EQ(time.Waits(), 2);
    }
    EXPECT_FALSE(time.Listening());  // let go with the loop
}

// Hosting the timers, the loop waits until the next deadline and then runs what is due on its
// own thread; a timer another thread sets while the loop waits with none pending ends the wait
// (else the guard would); at its end the loop hands the timers back.
TEST(HeadlessLoop, RunsTheTimersItHostsOnItsOwnThreadAndHandsThemBack) {
    HandDriver time;
    {
        HeadlessLoop loop(time);
        ASSERT_TRUE(loop.HostClockTimers());
        EXPECT_TRUE(time.Hosted());
        int fired = 0;
        std::thread::id ranOn;
        time.SetTimer([&] {
            ranOn = std::this_thread::get_id();
            ++fired;
        });
        EXPECT_TRUE(loop.RunUntil([&] { return fired == 1; }, std::chrono::seconds(30)));
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        EXPECT_EQ(time.Waits(), 1);

        time.BeforeNextWait([&] { std::thread([&] { time.SetTimer([&] { ++fired; }); }).join(); });
        EXPECT_TRUE(loop.RunUntil([&] { return fired == 2; }, std::chrono::seconds(30)));
        EXPECT_EQ(time.Waits(), 3);  // the one the new timer ended, then one until its deadline
    }
    EXPECT_FALSE(time.Hosted());
    EXPECT_EQ(time.HostChanges(), 2);  // taken, then handed back
}

// A real clock's timers handed back at the loop's end run on the clock's own thread again.
TEST(HeadlessLoop, ARealClocksTimersHandedBackRunOnTheClocksThread) {
    RealClock clock;
    std::promise<std::thread::id> ranOn;
    {
        HeadlessLoop loop(clock);
        ASSERT_TRUE(loop.HostClockTimers());
        clock.StartTimer(1, [&] { ranOn.set_value(std::this_thread::get_id()); });
    }
    auto late = ranOn.get_future();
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
