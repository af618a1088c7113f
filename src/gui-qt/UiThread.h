// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <QMetaObject>

#include "core/Clock.h"
#include "core/TimeDriver.h"
#include "core/WorkQueue.h"

class QSocketNotifier;

namespace veltra::qt {

// The user-interface thread as the other threads see it: a queue of work that the Qt event loop
// runs, in order, in whatever loop is running (the dialogs' nested modal loops included).
//
// Other threads never call Qt. Work travels through a WorkQueue and the loop is woken by a byte
// written to a pipe that a QSocketNotifier watches, so every hand-over between threads is one
// that the standard library (and a thread sanitizer) can see.
//
// Time passes as its driver says. In virtual time (tests, the screenshot tool) it moves only
// when nothing else can happen: every clock thread waits and no work is queued here. This
// thread looks whenever one of its loops (the outer one, a modal dialog's, a message box's) is
// about to wait for events, and whenever the driver reports a clock thread waiting or ending:
// that report only queues a look here, which also wakes the loop. Moving time runs the due
// timers on this thread (they only queue work) and wakes the sleepers whose deadline has come;
// whatever they do next wakes the loop again.
class UiThread {
public:
    // Made on the thread that runs the Qt event loop, after the application object.
    explicit UiThread(TimeDriver& time);
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    Clock& GetClock() { return m_clock; }

    // Queues work for the user-interface thread without waiting (any thread).
    void Post(std::function<void()> work);
    // Runs `work` on the user-interface thread and waits for it: a sent message. On that thread
    // it runs at once.
    void Send(const std::function<void()>& work);
    // Work queued and not yet started.
    std::size_t Pending() const;

    // Handles events until `done` holds; false when the real-time guard expires first.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard);
    // The guard that suits the clock: short in virtual time, where a long wait means a bug.
    std::chrono::milliseconds DefaultGuard() const;

private:
    void Wake();
    void RunOne();
    void MoveTimeIfStill();

    TimeDriver& m_time;
    Clock& m_clock;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::atomic<bool> m_signalled{false};  // a byte is in the pipe (or about to be)
    WorkQueue m_work;
    QMetaObject::Connection m_aboutToBlock;
};

}  // namespace veltra::qt
