// SPDX-License-Identifier: MIT
#include "core/VirtualClock.h"

#include <algorithm>

namespace veltra {

VirtualClock::VirtualClock(std::uint32_t tickAtZero) : m_tickAtZero(tickAtZero) {}

std::int64_t VirtualClock::NowMs() {
    std::lock_guard lock(m_mutex);
    return m_now;
}

std::uint32_t VirtualClock::TickCount() {
    std::lock_guard lock(m_mutex);
    // The sum wraps modulo 2^32, as a 32-bit system tick does.
    return m_tickAtZero + static_cast<std::uint32_t>(m_now);
}

void VirtualClock::SleepMs(std::int64_t ms) {
    if (ms <= 0) return;
    // The thread that drives time (a test, a headless loop) cannot wait for someone else to
    // move it: it moves time on by itself.
    if (!OnClockThread()) {
        AdvanceBy(ms);
        return;
    }
    std::unique_lock lock(m_mutex);
    // The sleeper lives in this frame and the list holds only its address; AdvanceToNextDeadline
    // removes it, under the lock, in the same step that sets woken.
    Sleeper self{m_now + ms};
    m_sleepers.push_back(&self);
    ++m_waiting;
    lock.unlock();
    // Unlocked first: NotifyActivity takes m_mutex itself to read the listener.
    NotifyActivity();
    lock.lock();
    // The advancing thread takes us off the waiting count before it wakes us, so nobody can
    // see the clock quiescent while we are about to run.
    m_changed.wait(lock, [&] { return self.woken; });
}

Clock::TimerId VirtualClock::StartTimer(std::int64_t delayMs, std::function<void()> callback) {
    std::lock_guard lock(m_mutex);
    const TimerId id = m_nextTimer++;
    // A negative delay counts as zero: the timer is due now and fires on the next
    // AdvanceToNextDeadline.
    m_timers.emplace(id, Timer{m_now + std::max<std::int64_t>(delayMs, 0), std::move(callback)});
    return id;
}

bool VirtualClock::CancelTimer(TimerId id) {
    std::lock_guard lock(m_mutex);
    return m_timers.erase(id) > 0;
}

// Counted as waiting before the listener runs, so a loop it wakes can already find the clock
// quiescent.
void VirtualClock::WaitBegins() {
    {
        std::lock_guard lock(m_mutex);
        ++m_waiting;
    }
    NotifyActivity();
}

void VirtualClock::WaitEnded() {
    std::lock_guard lock(m_mutex);
    --m_waiting;
}

void VirtualClock::ThreadStarting() {
    std::lock_guard lock(m_mutex);
    ++m_live;
}

void VirtualClock::ThreadEnded() {
    {
        std::lock_guard lock(m_mutex);
        --m_live;
    }
    // Notified after the count drops, so WaitUntilQuiescent rechecks with one thread fewer to wait
    // for.
    m_changed.notify_all();
    NotifyActivity();
}

std::optional<std::int64_t> VirtualClock::NextDeadlineLocked() const {
    std::optional<std::int64_t> next;
    for (const Sleeper* s : m_sleepers) {
        if (!next || s->deadline < *next) next = s->deadline;
    }
    for (const auto& [id, timer] : m_timers) {
        if (!next || timer.deadline < *next) next = timer.deadline;
    }
    return next;
}

std::optional<std::int64_t> VirtualClock::NextDeadline() {
    std::lock_guard lock(m_mutex);
    return NextDeadlineLocked();
}

// Callbacks are gathered under the lock and run after it is released, so a callback may start or
// cancel timers without deadlock; a timer it starts waits for a later call.
bool VirtualClock::AdvanceToNextDeadline() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(m_mutex);
        const auto next = NextDeadlineLocked();
        if (!next) return false;
        m_now = std::max(m_now, *next);
        for (auto it = m_sleepers.begin(); it != m_sleepers.end();) {
            if ((*it)->deadline > m_now) {
                ++it;
                continue;
            }
            (*it)->woken = true;
            // Off the waiting count before woken is seen, as SleepMs relies on.
            --m_waiting;
            it = m_sleepers.erase(it);
        }
        for (auto it = m_timers.begin(); it != m_timers.end();) {  // ids ascend: start order
            if (it->second.deadline > m_now) {
                ++it;
                continue;
            }
            due.push_back(std::move(it->second.callback));
            it = m_timers.erase(it);
        }
    }
    m_changed.notify_all();
    // Timers due at the same time run in ascending id, that is start, order.
    for (auto& callback : due) callback();
    return true;
}

bool VirtualClock::IsIdle(const std::function<std::size_t()>& pending) {
    return IsQuiescent() && pending() == 0;
}

// The target is fixed first; e.g. now 100, AdvanceBy(50) with deadlines 120 and 170 steps to 120,
// stops at 170 and sets time to 150.
void VirtualClock::AdvanceBy(std::int64_t ms) {
    const std::int64_t target = NowMs() + ms;
    for (;;) {
        // Letting threads settle first lets a sleeper woken by the last step set its next deadline
        // before the next one is looked for.
        WaitUntilQuiescent();
        const auto next = NextDeadline();
        if (!next || *next > target) break;
        AdvanceToNextDeadline();
    }
    std::lock_guard lock(m_mutex);
    m_now = std::max(m_now, target);
}

bool VirtualClock::IsQuiescent() {
    std::lock_guard lock(m_mutex);
    // With no clock threads, 0 >= 0 makes the clock quiescent.
    return m_waiting >= m_live;
}

bool VirtualClock::WaitUntilQuiescent(std::chrono::milliseconds realTimeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, realTimeout, [this] { return m_waiting >= m_live; });
}

void VirtualClock::SetActivityListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

// Wakes condition waiters first, then calls a copy of the listener outside the lock, so it may
// call back into the clock and a concurrent SetActivityListener does not change it mid-call.
void VirtualClock::NotifyActivity() {
    m_changed.notify_all();
    std::function<void()> listener;
    {
        std::lock_guard lock(m_mutex);
        listener = m_listener;
    }
    if (listener) listener();
}

}  // namespace veltra
