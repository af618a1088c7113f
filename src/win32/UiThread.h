// SPDX-License-Identifier: MIT
#pragma once

#include "win32/WinApi.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "core/TimeDriver.h"
#include "core/WorkQueue.h"

namespace veltra::win32 {

// The user-interface thread as the other threads see it: a queue of work that whatever message
// loop is running (a dialog's, a message box's, the save dialog's) runs in order, woken by a
// message posted to a message-only window. It also knows the open modal dialogs, innermost
// last, which own the next dialog or message box.
//
// Time passes as its driver says. In virtual time it moves on whenever this thread is about to
// wait for messages and nothing else can happen (every clock thread waits and no work is
// queued), so whole scans run without waiting for real.
class UiThread {
public:
    // Made on the thread that runs the dialogs.
    explicit UiThread(TimeDriver& time);
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    Clock& GetClock() { return m_clock; }

    // Queues work for this thread without waiting (any thread).
    void Post(std::function<void()> work);
    // Runs `work` on this thread and waits until it has run: a sent message. On this thread it
    // runs at once.
    void Send(const std::function<void()>& work);
    std::size_t Pending() const { return m_work.Pending(); }

    // Handles messages as the innermost dialog's loop would, until `done` holds; false when the
    // real-time guard expires first.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard);
    // The guard that suits the clock: short in virtual time, where a long wait means a bug.
    std::chrono::milliseconds DefaultGuard() const;
    // Called when this thread is about to wait for messages.
    void Idle();

    // The open modal dialogs. Each gives the filter its loop applies to a message before
    // dispatching it (true: handled); pumping applies the innermost one's as well.
    using MessageFilter = std::function<bool(MSG&)>;
    void PushDialog(HWND dialog, MessageFilter filter);
    void PopDialog(HWND dialog);
    HWND Innermost() const { return m_dialogs.empty() ? nullptr : m_dialogs.back().window; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Wake();
    void RunOne();

    TimeDriver& m_time;
    Clock& m_clock;
    HWND m_window = nullptr;
    std::atomic<bool> m_signalled{false};  // a wake-up message is queued (or about to be)
    WorkQueue m_work;
    struct OpenDialog {
        HWND window;
        MessageFilter filter;
    };
    std::vector<OpenDialog> m_dialogs;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // looks queued after us are dropped
};

}  // namespace veltra::win32
