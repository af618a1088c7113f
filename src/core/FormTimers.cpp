// SPDX-License-Identifier: MIT
#include "core/FormTimers.h"

namespace veltra {

FormTimers::FormTimers(Clock& clock, Post post, Tick tick)
    : m_clock(clock), m_post(std::move(post)), m_tick(std::move(tick)) {}

// m_alive is destroyed right after this body, so ticks still queued for the user-interface thread
// find it expired and do nothing.
FormTimers::~FormTimers() {
    std::lock_guard lock(m_mutex);
    for (const auto& [id, timer] : m_timers) m_clock.CancelTimer(timer.clockTimer);
}

// The new generation makes any tick already posted for the previous setting of this id fail the
// check in Fire: set 7 at 100 ms (generation 1), then at 200 ms (generation 2), and a queued
// generation-1 tick is dropped.
void FormTimers::Set(int timerId, int ms) {
    std::lock_guard lock(m_mutex);
    CancelLocked(timerId);
    Timer& timer = m_timers[timerId];
    timer = {++m_generation, ms, 0};
    ArmLocked(timerId, timer);
}

void FormTimers::Kill(int timerId) {
    std::lock_guard lock(m_mutex);
    CancelLocked(timerId);
}

bool FormTimers::Active(int timerId) const {
    std::lock_guard lock(m_mutex);
    return m_timers.count(timerId) > 0;
}

void FormTimers::CancelLocked(int timerId) {
    const auto it = m_timers.find(timerId);
    if (it == m_timers.end()) return;
    m_clock.CancelTimer(it->second.clockTimer);
    m_timers.erase(it);
}

void FormTimers::ArmLocked(int timerId, Timer& timer) {
    // The callbacks capture only the weak handle and copies, never `this`, so they may outlive the
    // timers.
    const std::weak_ptr<FormTimers*> alive = m_alive;
    const std::uint64_t generation = timer.generation;
    timer.clockTimer = m_clock.StartTimer(timer.ms, [post = m_post, alive, timerId, generation] {
        post([alive, timerId, generation] {
            if (const auto timers = alive.lock()) (*timers)->Fire(timerId, generation);
        });
    });
}

void FormTimers::Fire(int timerId, std::uint64_t generation) {
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_timers.find(timerId);
        // A killed or reset timer ends here without being armed again.
        if (it == m_timers.end() || it->second.generation != generation) return;
        // The clock timer runs once, so each accepted tick starts the next one.
        ArmLocked(timerId, it->second);
    }
    // Called outside the mutex, so the tick may Set or Kill timers itself.
    m_tick(timerId);
}

}  // namespace veltra
