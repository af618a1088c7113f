// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "core/Clock.h"
#include "core/TimeDriver.h"
#include "core/WorkQueue.h"

namespace veltra {

// The user-interface thread of headless dialogs: one queue for every dialog made on it, which
// other threads' sent messages and the timers go through. Its time driver says what wakes it
// and, in virtual time, has it move time on whenever every clock thread waits, so a whole scan
// runs in milliseconds and in a fixed order.
class HeadlessLoop {
public:
    explicit HeadlessLoop(TimeDriver& time);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    Clock& GetClock() { return m_clock; }

    // Queues work for the loop's thread without waiting (any thread).
    void Post(std::function<void()> work);
    // Makes the loop look at what it waits for again (any thread; not from a signal handler).
    void Wake();
    // Runs `work` on the loop's thread and waits for it; on that thread, runs it at once.
    void Send(const std::function<void()>& work);
    // Runs the loop until `done` holds, looking at it at every still moment of a virtual clock
    // before time moves; false when nothing more can happen or the real-time guard expires (a
    // hang in a test fails instead of blocking).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds guard);
    // The guard that suits the clock: short in virtual time, where a wait means a bug.
    std::chrono::milliseconds DefaultGuard() const;
    // Where the driver lets it: this loop runs the clock's timers itself while it runs, waiting
    // until the next deadline, so no thread of their own wakes to hand each one over. Only for
    // the one loop of a program that runs its loop whenever a timer may be due; false otherwise.
    bool HostClockTimers();

private:
    // Why a wait for work ended: work or activity to look at, a still virtual clock with
    // nothing queued (time may move), or the real-time guard.
    enum class WakeReason { Work, Still, GuardExpired };

    bool RunOne();
    void NoteActivity();
    std::uint64_t Activity();
    WakeReason WaitForWork(std::uint64_t seen, std::chrono::steady_clock::time_point guardEnd);
    std::chrono::steady_clock::time_point WaitLimit(std::chrono::steady_clock::time_point guardEnd);

    TimeDriver& m_time;
    Clock& m_clock;
    bool m_hostsTimers = false;
    std::mutex m_mutex;  // guards m_activity
    std::condition_variable m_wake;
    std::uint64_t m_activity = 0;  // counts posts, timers set and what the driver reports
    WorkQueue m_work;
};

}  // namespace veltra
