// SPDX-License-Identifier: MIT
#include "cli/SignalGate.h"

namespace veltra::cli {

// The first signal's time is kept, so every later one is judged against it.
SignalGate::Verdict SignalGate::Take() {
    const std::int64_t now = m_clock.NowMs();
    if (!m_firstMs) {
        m_firstMs = now;
        return Verdict::Stop;
    }
    // Measured from the first signal, not the previous one: at 499 ms after it a signal is Repeat,
    // at 500 ms EndAtOnce.
    return now - *m_firstMs >= kSecondSignalAfterMs ? Verdict::EndAtOnce : Verdict::Repeat;
}

}  // namespace veltra::cli
