#include "headless/HeadlessLoop.h"

#include <memory>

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
    if (m_virtual) {
        m_virtual->SetActivityListener(nullptr);
    } else {
        m_clock.SetThreadEndListener(nullptr);
    }
}

void HeadlessLoop::Wake() { NoteActivity(); }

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
    // `seen` was taken before `done` was last looked at, so nothing that happened since is missed.
    const bool woken = m_wake.wait_until(
        lock, guardEnd, [&] { return m_work.Pending() > 0 || m_activity != seen; });
    return woken ? WakeReason::Work : WakeReason::GuardExpired;
}

// `done` is looked at again once the clock is still and before time moves: the moment it
// waits for may be exactly that still one (every thread waiting at this time), which moving
// time would end.
bool HeadlessLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    const auto guardEnd = std::chrono::steady_clock::now() + guard;
    for (;;) {
        const std::uint64_t seen = Activity();
        if (done()) return true;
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
