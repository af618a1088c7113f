// SPDX-License-Identifier: MIT
#include "core/WorkQueue.h"

#include <memory>

namespace veltra {

WorkQueue::WorkQueue(Clock& clock, std::function<void()> queued)
    : m_clock(clock), m_owner(std::this_thread::get_id()), m_queued(std::move(queued)) {}

void WorkQueue::Post(std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
    }
    if (m_queued) m_queued();
}

void WorkQueue::Send(const std::function<void()>& work) {
    if (OnOwnerThread()) {
        work();
        return;
    }
    auto done = std::make_shared<bool>(false);
    Post([this, &work, done] {
        work();
        m_clock.WaitEnded();  // on the sender's behalf, before it can run again
        {
            std::lock_guard lock(m_mutex);
            *done = true;
        }
        // Woken outside the lock, the sender does not wake only to wait for it again.
        m_sent.notify_all();
    });
    m_clock.WaitBegins();
    std::unique_lock lock(m_mutex);
    m_sent.wait(lock, [&] { return *done; });
}

std::optional<std::function<void()>> WorkQueue::Take(bool& more) {
    std::lock_guard lock(m_mutex);
    more = false;
    if (m_queue.empty()) return std::nullopt;
    auto work = std::move(m_queue.front());
    m_queue.pop_front();
    more = !m_queue.empty();
    return work;
}

std::size_t WorkQueue::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace veltra
