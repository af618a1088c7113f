#include "headless/HeadlessLoop.h"

#include <memory>

#include "core/VirtualClock.h"

namespace veltra {

HeadlessLoop::HeadlessLoop(Clock& clock)
    : m_clock(clock),
      m_virtual(dynamic_cast<VirtualClock*>(&clock)),
      m_thread(std::this_thread::get_id()) {
    if (m_virtual) {
        m_virtual->SetActivityListener([this] {
            std::lock_guard lock(m_mutex);
            ++m_activity;
            m_wake.notify_all();
        });
    }
}

HeadlessLoop::~HeadlessLoop() {
    if (m_virtual) m_virtual->SetActivityListener(nullptr);
}

std::chrono::milliseconds HeadlessLoop::DefaultGuard() const {
    if (m_virtual) return std::chrono::seconds(20);
    return std::chrono::hours(24);  // a real driver may take its while
}

void HeadlessLoop::Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
    ++m_activity;
    m_wake.notify_all();
}

void HeadlessLoop::Send(const std::function<void()>& work) {
    if (OnLoopThread()) {
        work();
        return;
    }
    auto done = std::make_shared<bool>(false);
    Post([this, &work, done] {
        work();
        m_clock.WaitEnded();  // on the sender's behalf, before it can run again
        std::lock_guard lock(m_mutex);
        *done = true;
        m_wake.notify_all();
    });
    // Counted as waiting only after the work is queued: the loop checks quiescence first and
    // the queue second, so it never moves time past queued work.
    m_clock.WaitBegins();
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return *done; });
}

bool HeadlessLoop::RunOne() {
    std::function<void()> work;
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty()) return false;
        work = std::move(m_queue.front());
        m_queue.pop_front();
    }
    work();
    return true;
}

bool HeadlessLoop::WaitForWork(std::chrono::steady_clock::time_point guardEnd) {
    std::unique_lock lock(m_mutex);
    if (!m_queue.empty()) return true;
    const std::uint64_t seen = m_activity;
    if (m_virtual) {
        lock.unlock();
        if (m_virtual->IsQuiescent()) {
            lock.lock();
            if (!m_queue.empty()) return true;
            lock.unlock();
            return m_virtual->AdvanceToNextDeadline();
        }
        lock.lock();
        return m_wake.wait_until(lock, guardEnd,
                                 [&] { return !m_queue.empty() || m_activity != seen; });
    }
    const auto slice =
        std::min(guardEnd, std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    m_wake.wait_until(lock, slice, [&] { return !m_queue.empty(); });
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
