#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "core/Clock.h"

namespace veltra {

// Wall-clock time. Timers run on one helper thread, started with the first timer.
class RealClock final : public Clock {
public:
    RealClock();
    ~RealClock() override;

    std::int64_t NowMs() override;
    std::uint32_t TickCount() override;
    void SleepMs(std::int64_t ms) override;
    TimerId StartTimer(std::int64_t delayMs, std::function<void()> callback) override;
    bool CancelTimer(TimerId id) override;

private:
    // To the clock's own precision: a deadline in whole milliseconds of a truncated "now"
    // fired up to a millisecond late, and every pass of a scan waits for one.
    struct Timer {
        std::chrono::steady_clock::time_point deadline;
        std::function<void()> callback;
    };

    void TimerLoop();

    std::chrono::steady_clock::time_point m_start;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
    bool m_stopping = false;
    std::thread m_timerThread;
};

}  // namespace veltra
