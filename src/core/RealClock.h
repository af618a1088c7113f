// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Clock.h"

namespace veltra {

// Wall-clock time. Timers run on one helper thread, started with the first timer, unless a
// thread that waits anyway hosts them: it then waits until the next deadline and runs what is
// due itself, and no helper thread is started.
class RealClock final : public Clock {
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

    // Hands the timers to one thread: `changed` runs (on any thread, outside the clock's lock)
    // whenever a timer is set, so that the host looks at the next deadline again. Empty hands
    // them back to the helper thread; once it returns, the old host is called no more.
    void SetTimerHost(std::function<void()> changed);
    // The earliest deadline of a pending timer.
    std::optional<std::chrono::steady_clock::time_point> NextDeadline();
    // Runs, on the calling thread, every timer whose deadline has passed; true when it ran any.
    bool RunDueTimers();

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
