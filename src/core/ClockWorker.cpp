// SPDX-License-Identifier: MIT
#include "core/ClockWorker.h"

#include <utility>

namespace veltra {

ClockWorker::~ClockWorker() {
    Wait();
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        if (std::exchange(m_parked, false)) m_clock.WaitEnded();  // on the thread's behalf
    }
    m_changed.notify_all();
    m_thread.join();
}

void ClockWorker::Run(std::function<void()> job) {
    Wait();
    {
        std::lock_guard lock(m_mutex);
        m_job = std::move(job);
        m_busy = true;
        if (std::exchange(m_parked, false)) m_clock.WaitEnded();  // before it can run again
    }
    if (!m_thread.joinable()) {
        m_thread = m_clock.StartThread([this] { Loop(); });
        return;
    }
    m_changed.notify_all();
}

void ClockWorker::Wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
}

std::optional<std::function<void()>> ClockWorker::NextJob() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_job.has_value() || m_stopping; });
    return std::exchange(m_job, std::nullopt);
}

// Parked is counted before the job is shown ended: whoever hands over the next one finds it
// counted, and takes it off again before it wakes the thread.
void ClockWorker::Loop() {
    while (auto job = NextJob()) {
        (*job)();
        m_clock.WaitBegins();
        {
            std::lock_guard lock(m_mutex);
            m_parked = true;
            m_busy = false;
        }
        m_changed.notify_all();
        m_clock.NotifyThreadEnd();
    }
}

}  // namespace veltra
