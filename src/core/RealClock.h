// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Clock.h"
#include "core/TimeDriver.h"

namespace veltra {

// Wall-clock time. Timers run on one helper thread, started with the first timer, unless a
// loop that waits anyway hosts them: it then waits until the next deadline and runs what is
// due itself, and no helper thread is started. As its own time driver it wakes a loop when a
// clock thread ends; time moves by itself.
class RealClock final : public Clock, public TimeDriver {
public:
    // Counts milliseconds from `start` (now, unless the program's start is known).
    explicit RealClock(
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now());
    ~RealClock() override;

    std::int64_t NowMs() override;
    std::uint32_t TickCount() override;
    void SleepMs(std::int64_t ms) override;
    TimerId StartTimer(std::int64_t delayMs, std::function<void()> callback) override;
    bool CancelTimer(TimerId id) override;

    // TimeDriver. A hosting loop's `changed` runs outside the clock's lock; timers handed back
    // go to the helper thread.
    Clock& DrivenClock() override { return *this; }
    void SetLoopListener(std::function<void()> wake) override;
    bool HostTimers(std::function<void()> changed) override;
    std::optional<std::chrono::steady_clock::time_point> NextHostedDeadline() override;
    bool RunHostedTimers() override;
    std::chrono::milliseconds LoopGuard() const override { return std::chrono::hours(24); }

private:
    // To the clock's own precision: a deadline in whole milliseconds of a truncated "now"
    // fired up to a millisecond late, and every pass of a scan waits for one.
    struct Timer {
        std::chrono::steady_clock::time_point deadline;
        std::function<void()> callback;
    };

    void TimerLoop();
    std::map<TimerId, Timer>::iterator EarliestLocked();
    void FireLocked(std::unique_lock<std::mutex>& lock, std::map<TimerId, Timer>::iterator timer);

    std::chrono::steady_clock::time_point m_start;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
    bool m_stopping = false;
    std::mutex m_hostMutex;  // held while the host is told of a timer, and while it changes
    std::function<void()> m_hostChanged;  // set and read under both locks, or read under one
    std::thread m_timerThread;
};

}  // namespace veltra
