// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "core/Clock.h"

namespace veltra {

// A form's window timers, on the program's clock so that tests can move time on. They repeat
// until killed. The clock calls back on a thread of its own: each tick is posted to the form's
// user-interface thread and dropped there if the timer was killed or set anew meanwhile, or
// the timers are gone. The next tick is armed before the form hears of this one.
class FormTimers {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Tick = std::function<void(int timerId)>;

    // `post` queues work for the user-interface thread; `tick` runs there for each tick.
    FormTimers(Clock& clock, Post post, Tick tick);
    ~FormTimers();
    FormTimers(const FormTimers&) = delete;
    FormTimers& operator=(const FormTimers&) = delete;

    void Set(int timerId, int ms);
    void Kill(int timerId);
    bool Active(int timerId) const;

private:
    struct Timer {
        std::uint64_t generation;
        int ms;
        Clock::TimerId clockTimer;
    };

    void CancelLocked(int timerId);
    void ArmLocked(int timerId, Timer& timer);
    void Fire(int timerId, std::uint64_t generation);

    Clock& m_clock;
    Post m_post;
    Tick m_tick;
    mutable std::mutex m_mutex;  // set and fired on the form's thread; looked at from tests'
    std::map<int, Timer> m_timers;
    std::uint64_t m_generation = 0;
    std::shared_ptr<FormTimers*> m_alive = std::make_shared<FormTimers*>(this);  // late ticks
};

}  // namespace veltra
