// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

namespace veltra {

class Clock;

// How an event loop lets its clock's time pass. Every loop (the command line's, each desktop
// front end's) is handed one and asks it the same things whatever the clock: what should wake
// it, whether it must move time on itself, and whether it runs the clock's timers. Real time
// moves by itself and its timers run elsewhere unless a loop hosts them; virtual time moves
// only when a loop that finds it still moves it.
class TimeDriver {
public:
    virtual ~TimeDriver() = default;

    virtual Clock& DrivenClock() = 0;

    // `wake` runs, on the clock thread concerned, whenever a waiting loop should look again: a
    // clock thread ended (what it leaves behind may be what the loop waits for) or, where the
    // loop moves time, one began to wait. One listener; empty clears it (a call already under
    // way may still end after that).
    virtual void SetLoopListener(std::function<void()> wake) = 0;

    // For a loop about to wait with `pending` items of its own queued: true when nothing can
    // happen until the loop moves time on. Never, where time moves by itself.
    virtual bool IsStill(const std::function<std::size_t()>& /*pending*/) { return false; }
    // Moves time on to the next deadline; false when nothing is due, or time moves by itself.
    virtual bool MoveTimeOn() { return false; }

    // Hands the clock's timers to the calling loop, which then waits until the next deadline
    // and runs what is due itself: `changed` runs (on any thread) whenever a timer is set.
    // False where the timers cannot be hosted. Empty hands them back; once that returns,
    // `changed` is called no more.
    virtual bool HostTimers(std::function<void()> /*changed*/) { return false; }
    // While hosted: the earliest deadline of a pending timer.
    virtual std::optional<std::chrono::steady_clock::time_point> NextHostedDeadline() {
        return std::nullopt;
    }
    // While hosted: runs, on the calling thread, every timer that is due; true when it ran any.
    virtual bool RunHostedTimers() { return false; }

    // How long, in real time, a loop waits for what it waits for: a real driver may take its
    // while; in virtual time a long wait means a bug, and a test fails instead.
    virtual std::chrono::milliseconds LoopGuard() const = 0;
};

}  // namespace veltra
