// SPDX-License-Identifier: MIT
#include "core/RealClock.h"

#include "core/SystemTick.h"

namespace veltra {

RealClock::RealClock(std::chrono::steady_clock::time_point start) : m_start(start) {}

RealClock::~RealClock() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_timerThread.joinable()) m_timerThread.join();
}

std::int64_t RealClock::NowMs() {
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

std::uint32_t RealClock::TickCount() { return SystemTickCount(); }

void RealClock::SleepMs(std::int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Clock::TimerId RealClock::StartTimer(std::int64_t delayMs, std::function<void()> callback) {
    bool hosted = false;
    TimerId id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        m_timers.emplace(id, Timer{deadline, std::move(callback)});
        hosted = static_cast<bool>(m_hostChanged);
        if (!hosted && !m_timerThread.joinable())
            m_timerThread = std::thread([this] { TimerLoop(); });
    }
    if (hosted) {
        // A host that has let go meanwhile handed this timer to the helper thread already.
        std::lock_guard hostLock(m_hostMutex);
        if (m_hostChanged) m_hostChanged();
    } else {
        m_changed.notify_all();
    }
    return id;
}

bool RealClock::CancelTimer(TimerId id) {
    std::lock_guard lock(m_mutex);
    return m_timers.erase(id) > 0;
}

void RealClock::SetLoopListener(std::function<void()> wake) { SetThreadEndListener(std::move(wake)); }

// Once this returns, no call of the previous host's `changed` is under way.
bool RealClock::HostTimers(std::function<void()> changed) {
    {
        std::lock_guard hostLock(m_hostMutex);
        std::lock_guard lock(m_mutex);
        m_hostChanged = std::move(changed);
        // Handed back with timers pending: the helper thread takes them on.
        if (!m_hostChanged && !m_timers.empty() && !m_timerThread.joinable())
            m_timerThread = std::thread([this] { TimerLoop(); });
    }
    m_changed.notify_all();
    return true;
}

std::map<Clock::TimerId, RealClock::Timer>::iterator RealClock::EarliestLocked() {
    auto next = m_timers.end();
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (next == m_timers.end() || it->second.deadline < next->second.deadline) next = it;
    }
    return next;
}

std::optional<std::chrono::steady_clock::time_point> RealClock::NextHostedDeadline() {
    std::lock_guard lock(m_mutex);
    const auto next = EarliestLocked();
    if (next == m_timers.end()) return std::nullopt;
    return next->second.deadline;
}

// The timer is gone before its callback runs, outside the lock, so the callback may set or
// cancel timers.
void RealClock::FireLocked(std::unique_lock<std::mutex>& lock,
                           std::map<TimerId, Timer>::iterator timer) {
    auto callback = std::move(timer->second.callback);
    m_timers.erase(timer);
    lock.unlock();
    callback();
    lock.lock();
}

bool RealClock::RunHostedTimers() {
    std::unique_lock lock(m_mutex);
    bool ran = false;
    for (auto next = EarliestLocked(); next != m_timers.end(); next = EarliestLocked()) {
        if (next->second.deadline > std::chrono::steady_clock::now()) break;
        FireLocked(lock, next);
        ran = true;
    }
    return ran;
}

// The helper thread leaves the timers alone while a host has them.
void RealClock::TimerLoop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        auto next = EarliestLocked();
        if (m_hostChanged || next == m_timers.end()) {
            m_changed.wait(lock);
            continue;
        }
        if (next->second.deadline > std::chrono::steady_clock::now()) {
            m_changed.wait_until(lock, next->second.deadline);
            continue;
        }
        FireLocked(lock, next);
    }
}

}  // namespace veltra
