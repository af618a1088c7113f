// SPDX-License-Identifier: MIT
#include "headless/HeadlessLoop.h"

namespace veltra {

// What a loop waits for is queued work or what a clock thread leaves as it ends (a worker's
// pass, the return to normal): both wake it, so it sleeps with no time slice.
HeadlessLoop::HeadlessLoop(TimeDriver& time)
    : m_time(time), m_clock(time.DrivenClock()), m_work(m_clock, [this] { NoteActivity(); }) {
    m_time.SetLoopListener([this] { NoteActivity(); });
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
    if (m_hostsTimers) m_time.HostTimers(nullptr);
    m_time.SetLoopListener(nullptr);
}

void HeadlessLoop::Wake() { NoteActivity(); }

bool HeadlessLoop::HostClockTimers() {
    m_hostsTimers = m_time.HostTimers([this] { NoteActivity(); });
    return m_hostsTimers;
}

// A timer this loop runs ends its wait as work would.
std::chrono::steady_clock::time_point HeadlessLoop::WaitLimit(
    std::chrono::steady_clock::time_point guardEnd) {
    if (!m_hostsTimers) return guardEnd;
    const auto deadline = m_time.NextHostedDeadline();
    return deadline && *deadline < guardEnd ? *deadline : guardEnd;
}

std::uint64_t HeadlessLoop::Activity() {
    std::lock_guard lock(m_mutex);
    return m_activity;
}

std::chrono::milliseconds HeadlessLoop::DefaultGuard() const {
    return m_time.LoopGuard();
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
    lock.unlock();
    // Still stays still until this thread acts: `RunUntil` may look at `done` before time moves.
    if (m_time.IsStill([this] { return m_work.Pending(); })) return WakeReason::Still;
    lock.lock();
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
        if (m_hostsTimers && m_time.RunHostedTimers()) continue;
        if (RunOne()) continue;
        switch (WaitForWork(seen, guardEnd)) {
            case WakeReason::Work: break;
            case WakeReason::Still:
                if (done()) return true;
                if (!m_time.MoveTimeOn()) return false;
                break;
            case WakeReason::GuardExpired: return done();
        }
    }
}

}  // namespace veltra
