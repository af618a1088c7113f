// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "core/Clock.h"

namespace veltra::cli {

// What each of the run's ending signals (Ctrl-C, SIGTERM, SIGHUP) does. The first stops the
// scan; one more ends the program at once only when it comes a while after the first. GNU
// timeout sends its signal to the process and to its group, and a service manager may do the
// same, so one request to end often arrives twice within microseconds: that is no second
// Ctrl-C, and the export must not be lost to it.
class SignalGate {
public:
    enum class Verdict {
        Stop,       // the first: stop the scan, export what was found
        Repeat,     // the same request again: nothing more to do
        EndAtOnce,  // a second request of its own
    };

    static constexpr std::int64_t kSecondSignalAfterMs = 500;

    explicit SignalGate(Clock& clock) : m_clock(clock) {}

    // One signal has come: what it asks for.
    Verdict Take();

private:
    Clock& m_clock;
    std::optional<std::int64_t> m_firstMs;
};

}  // namespace veltra::cli
