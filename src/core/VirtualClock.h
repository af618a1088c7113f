// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "core/Clock.h"
#include "core/TimeDriver.h"

namespace veltra {

// Time that moves only when told to. Threads started through it are counted; when every one of
// them waits (sleeping, or waiting on another thread), nothing can happen until time moves, so
// an event loop may advance to the next deadline. A whole scan thus runs in milliseconds. As its
// own time driver it wakes a loop whenever a clock thread begins to wait or ends, and has the
// loop move time on once it is still.
class VirtualClock final : public Clock, public TimeDriver {
public:
    explicit VirtualClock(std::uint32_t tickAtZero = 123456);

    std::int64_t NowMs() override;
    std::uint32_t TickCount() override;
    // On a clock thread: waits until time reaches the deadline. On any other thread (the one
    // that drives time): moves time on by `ms` itself.
    void SleepMs(std::int64_t ms) override;
    TimerId StartTimer(std::int64_t delayMs, std::function<void()> callback) override;
    bool CancelTimer(TimerId id) override;
    void WaitBegins() override;
    void WaitEnded() override;

    // TimeDriver.
    Clock& DrivenClock() override { return *this; }
    void SetLoopListener(std::function<void()> wake) override { SetActivityListener(std::move(wake)); }
    bool IsStill(const std::function<std::size_t()>& pending) override { return IsIdle(pending); }
    bool MoveTimeOn() override { return AdvanceToNextDeadline(); }
    std::chrono::milliseconds LoopGuard() const override { return std::chrono::seconds(20); }

    // Moves time to the earliest pending deadline, wakes its sleepers and runs its timers on the
    // calling thread. False when nothing is pending.
    bool AdvanceToNextDeadline();
    // For an event loop about to wait: true when every clock thread waits and the loop has
    // nothing queued (`pending` counts it), so nothing can happen until time moves. The clock
    // is looked at first: a sender queues its work before it counts as waiting, so a still
    // clock with an empty queue really has nothing left to do at this time.
    bool IsIdle(const std::function<std::size_t()>& pending);
    // Moves time forward by `ms`, one deadline at a time, letting the clock's threads settle
    // after each step. Only for callers that no clock thread waits on.
    void AdvanceBy(std::int64_t ms);
    std::optional<std::int64_t> NextDeadline();
    // True when every thread started through this clock is waiting.
    bool IsQuiescent();
    // Waits, in real time, until IsQuiescent(); false on time-out.
    bool WaitUntilQuiescent(std::chrono::milliseconds realTimeout = std::chrono::seconds(10));
    // Called whenever a clock thread starts waiting or ends; set before any thread starts.
    void SetActivityListener(std::function<void()> listener);

protected:
    void ThreadStarting() override;
    void ThreadEnded() override;

private:
    struct Sleeper {
        std::int64_t deadline;
        bool woken = false;
    };
    struct Timer {
        std::int64_t deadline;
        std::function<void()> callback;
    };

    std::optional<std::int64_t> NextDeadlineLocked() const;
    void NotifyActivity();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::int64_t m_now = 0;
    std::uint32_t m_tickAtZero;
    std::vector<Sleeper*> m_sleepers;
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextTimer = 1;
    int m_live = 0;
    int m_waiting = 0;
    std::function<void()> m_listener;
};

}  // namespace veltra
