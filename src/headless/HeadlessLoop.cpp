#include "headless/HeadlessLoop.h"

#include <memory>

#include "core/VirtualClock.h"

namespace veltra {

HeadlessLoop::HeadlessLoop(Clock& clock)
    : m_clock(clock),
      m_virtual(dynamic_cast<VirtualClock*>(&clock)),
      m_work(clock, [this] { NoteActivity(); }) {
    if (m_virtual) m_virtual->SetActivityListener([this] { NoteActivity(); });
}

void HeadlessLoop::NoteActivity() {
    std::lock_guard lock(m_mutex);
    ++m_activity;
    m_wake.notify_all();
}

HeadlessLoop::~HeadlessLoop() {
    if (m_virtual) m_virtual->SetActivityListener(nullptr);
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

HeadlessLoop::Wake HeadlessLoop::WaitForWork(std::chrono::steady_clock::time_point guardEnd) {
    std::unique_lock lock(m_mutex);
    if (m_work.Pending() > 0) return Wake::Work;
    const std::uint64_t seen = m_activity;
    if (m_virtual) {
        lock.unlock();
        // Idle stays idle until this thread acts: `RunUntil` may look at `done` before time moves.
        if (m_virtual->IsIdle([this] { return m_work.Pending(); }))
            return Wake::Still;
        lock.lock();
        const bool woken = m_wake.wait_until(
            lock, guardEnd, [&] { return m_work.Pending() > 0 || m_activity != seen; });
        return woken ? Wake::Work : Wake::GuardExpired;
    }
    const auto slice =
        std::min(guardEnd, std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    m_wake.wait_until(lock, slice, [&] { return m_work.Pending() > 0; });
    return std::chrono::steady_clock::now() < guardEnd ? Wake::Work : Wake::GuardExpired;
}

// `done` is looked at again once the clock is still and before time moves: the moment it
// waits for may be exactly that still one (every thread waiting at this time), which moving
// time would end.
bool HeadlessLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    const auto guardEnd = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (RunOne()) continue;
        switch (WaitForWork(guardEnd)) {
            case Wake::Work: break;
            case Wake::Still:
                if (done()) return true;
                if (!m_virtual->AdvanceToNextDeadline()) return false;
                break;
            case Wake::GuardExpired: return done();
        }
    }
    return true;
}

}  // namespace veltra
