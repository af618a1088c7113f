// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace veltra {

// Every sleep, timer and thread of the program goes through a clock, so that tests can run a
// whole multi-pass scan in virtual time. The wait hooks let a virtual clock tell when every
// thread it knows is waiting, which is the moment it may move time on.
class Clock {
public:
    using TimerId = std::uint64_t;

    virtual ~Clock() = default;

    virtual std::int64_t NowMs() = 0;        // monotonic milliseconds
    virtual std::uint32_t TickCount() = 0;   // milliseconds since the system started
    virtual void SleepMs(std::int64_t ms) = 0;

    // One-shot timer: `callback` runs once, on a thread of the clock's choosing, after
    // `delayMs`, unless cancelled first. Callbacks must be short (post work elsewhere).
    virtual TimerId StartTimer(std::int64_t delayMs, std::function<void()> callback) = 0;
    virtual bool CancelTimer(TimerId id) = 0;

    // Starts a thread that the clock accounts for (join it as usual).
    std::thread StartThread(std::function<void()> body);
    // Runs on each such thread as it ends, after its body: a loop that waits for what a thread
    // leaves behind wakes then instead of looking again and again. One listener; empty clears
    // it, and once that returns no call of the old one is under way.
    void SetThreadEndListener(std::function<void()> listener);
    // True on a thread started through this clock.
    bool OnClockThread() const;

    // The calling thread is about to wait until another thread wakes it.
    virtual void WaitBegins() {}
    // Called by the waking thread, on the waiter's behalf, before it wakes the waiter.
    virtual void WaitEnded() {}

protected:
    virtual void ThreadStarting() {}
    virtual void ThreadEnded() {}

private:
    friend class ClockWorker;  // a job's end is told as a thread's end
    void NotifyThreadEnd();

    std::mutex m_listenerMutex;
    std::function<void()> m_threadEndListener;
};

}  // namespace veltra
