// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Clock.h"

namespace veltra {

// Work for one thread (a user-interface thread) from any other: posted work, and sent work
// whose sender waits until it has run. A sender counts as waiting for the clock only once its
// work is queued, and is uncounted by the thread that ran the work before it is woken, so a
// virtual clock never moves time past queued work nor sees a sender about to run as waiting.
class WorkQueue {
public:
    // `queued` runs after each Post, outside the queue's lock, to wake the owning thread.
    WorkQueue(Clock& clock, std::function<void()> queued);

    bool OnOwnerThread() const { return std::this_thread::get_id() == m_owner; }
    void Post(std::function<void()> work);
    // Runs `work` on the owning thread and waits for it; on that thread, runs it at once.
    void Send(const std::function<void()>& work);
    // The next work, taken off the queue, and whether more is waiting behind it.
    std::optional<std::function<void()>> Take(bool& more);
    std::size_t Pending() const;

private:
    Clock& m_clock;
    std::thread::id m_owner;
    std::function<void()> m_queued;
    mutable std::mutex m_mutex;
    std::condition_variable m_sent;
    std::deque<std::function<void()>> m_queue;
};

}  // namespace veltra
