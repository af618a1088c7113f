// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <mutex>

#include "core/Clock.h"

namespace veltra {

// A mutex whose waiters the clock knows about, so virtual time is not held up by a thread that
// merely waits for the lock. Ownership is handed straight to the next waiter on unlock.
class ClockMutex {
public:
    explicit ClockMutex(Clock& clock) : m_clock(clock) {}

    void lock() {
        std::unique_lock guard(m_mutex);
        if (!m_held) {
            m_held = true;
            return;
        }
        const unsigned long ticket = m_issued++;
        m_clock.WaitBegins();
        m_handedOff.wait(guard, [&] { return m_granted > ticket; });
    }

    void unlock() {
        std::lock_guard guard(m_mutex);
        if (m_granted == m_issued) {
            m_held = false;
            return;
        }
        m_clock.WaitEnded();  // on the next waiter's behalf; the lock stays held, now by it
        ++m_granted;
        m_handedOff.notify_all();
    }

private:
    Clock& m_clock;
    std::mutex m_mutex;
    std::condition_variable m_handedOff;
    bool m_held = false;
    unsigned long m_issued = 0;   // tickets given to waiters
    unsigned long m_granted = 0;  // tickets whose holder has been handed the lock
};

}  // namespace veltra
