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
    if (m_virtual) return std::chrono::seconds(20);
    return std::chrono::hours(24);  // a real driver may take its while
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

bool HeadlessLoop::WaitForWork(std::chrono::steady_clock::time_point guardEnd) {
    std::unique_lock lock(m_mutex);
    if (m_work.Pending() > 0) return true;
    const std::uint64_t seen = m_activity;
    if (m_virtual) {
        lock.unlock();
        // Quiescence first, then the queue: a sender queues its work before it counts as
        // waiting, so time never moves past queued work.
        if (m_virtual->IsQuiescent()) {
            if (m_work.Pending() > 0) return true;
            return m_virtual->AdvanceToNextDeadline();
        }
        lock.lock();
        return m_wake.wait_until(lock, guardEnd,
                                 [&] { return m_work.Pending() > 0 || m_activity != seen; });
    }
    const auto slice =
        std::min(guardEnd, std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    m_wake.wait_until(lock, slice, [&] { return m_work.Pending() > 0; });
    return std::chrono::steady_clock::now() < guardEnd;
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
    const auto guardEnd = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (RunOne()) continue;
        if (!WaitForWork(guardEnd)) return done();
    }
    return true;
}

}  // namespace veltra
