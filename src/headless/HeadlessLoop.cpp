// SPDX-License-Identifier: MIT
#include "headless/HeadlessLoop.h"

#include <memory>

#include "core/RealClock.h"
#include "core/VirtualClock.h"

namespace veltra {

HeadlessLoop::HeadlessLoop(Clock& clock)
    : m_clock(clock),
      m_virtual(dynamic_cast<VirtualClock*>(&clock)),
      m_work(clock, [this] { NoteActivity(); }) {
    if (m_virtual) {
        m_virtual->SetActivityListener([this] { NoteActivity(); });
    } else {
        // What a loop waits for is queued work or what a clock thread leaves as it ends (a
        // worker's pass, the return to normal): both wake it, so it sleeps with no time slice.
        m_clock.SetThreadEndListener([this] { NoteActivity(); });
    }
}

void HeadlessLoop::NoteActivity() {
    {
        std::lock_guard lock(m_mutex);
        ++m_activity;
    }
    // Woken outside the lock, the loop does not wake only to wait for it again.
    m_wake.notify_all();
}

HeadlessLoop::~HeadlessLoop() {
    if (m_timerClock) m_timerClock->SetTimerHost(nullptr);
    if (m_virtual) {
        m_virtual->SetActivityListener(nullptr);
    } else {
        m_clock.SetThreadEndListener(nullptr);
    }
}

void HeadlessLoop::Wake() { NoteActivity(); }

bool HeadlessLoop::HostClockTimers() {
    auto* real = dynamic_cast<RealClock*>(&m_clock);
    if (!real) return false;
    m_timerClock = real;
    real->SetTimerHost([this] { NoteActivity(); });
    return true;
}

// A timer this loop runs ends its wait as work would.
std::chrono::steady_clock::time_point HeadlessLoop::WaitLimit(
    std::chrono::steady_clock::time_point guardEnd) {
    if (!m_timerClock) return guardEnd;
    const auto deadline = m_timerClock->NextDeadline();
    return deadline && *deadline < guardEnd ? *deadline : guardEnd;
}

std::uint64_t HeadlessLoop::Activity() {
    std::lock_guard lock(m_mutex);
    return m_activity;
}

std::chrono::milliseconds HeadlessLoop::DefaultGuard() const {
    return m_clock.LoopGuard();
}

void HeadlessLoop::Post(std::function<void()> work) { m_work.Post(std::move(work)); }

void HeadlessLoop::Send(const std::function<void()>& work) { m_work.Send(work); }

bool HeadlessLoop::RunOne() {
    bool more = false;
    auto work = m_work.Take(more);
    if (!work) return false;
    (*work)();
    return true;
}

HeadlessLoop::WakeReason HeadlessLoop::WaitForWork(std::uint64_t seen,
                                                   std::chrono::steady_clock::time_point guardEnd) {
    const auto limit = WaitLimit(guardEnd);
    std::unique_lock lock(m_mutex);
    if (m_work.Pending() > 0) return WakeReason::Work;
    if (m_virtual) {
        seen = m_activity;
        lock.unlock();
        // Idle stays idle until this thread acts: `RunUntil` may look at `done` before time moves.
        if (m_virtual->IsIdle([this] { return m_work.Pending(); }))
            return WakeReason::Still;
        lock.lock();
    }
    // `seen` was taken before `done` was last looked at, so nothing that happened since is missed
    // (a timer set after `limit` was taken counts as activity too).
    const bool woken = m_wake.wait_until(
        lock, limit, [&] { return m_work.Pending() > 0 || m_activity != seen; });
    if (woken || limit < guardEnd) return WakeReason::Work;
    return WakeReason::GuardExpired;
}

// `done` is looked at again once the clock is still and before time moves: the moment it
// waits for may be exactly that still one (every thread waiting at this time), which moving
// time would end.
bool HeadlessLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    const auto guardEnd = std::chrono::steady_clock::now() + guard;
    for (;;) {
        const std::uint64_t seen = Activity();
        if (done()) return true;
        // A timer may change what `done` looks at without queueing anything.
        if (m_timerClock && m_timerClock->RunDueTimers()) continue;
        if (RunOne()) continue;
        switch (WaitForWork(seen, guardEnd)) {
            case WakeReason::Work: break;
            case WakeReason::Still:
                if (done()) return true;
                if (!m_virtual->AdvanceToNextDeadline()) return false;
                break;
            case WakeReason::GuardExpired: return done();
        }
    }
}

}  // namespace veltra
