// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/StepSweep.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/Spans.h"

namespace veltra::linuxdvb {
namespace {

using KHz = std::int64_t;


// Half the least bandwidth a carrier of this rate occupies (no roll-off), in kHz.
KHz HalfWidthKHz(std::uint32_t symbolRate) { return symbolRate / 2000; }

class SweepRun {
public:
    SweepRun(const SweepSettings& settings, Frontend& frontend, Clock& clock,
             const SweepPass& pass, SweepSink& sink)
        : m_settings(settings), m_frontend(frontend), m_clock(clock), m_pass(pass), m_sink(sink) {}

    SweepResult Run();

private:
    bool SweepHint(std::uint32_t hint);
    bool SweepGap(Span gap, std::uint32_t hint);
    // The next position after a tune at `tunedKHz`; false when the sweep must end.
    bool Step(KHz& position, KHz tunedKHz, std::uint32_t hint);
    bool TuneAndRead(KHz ifKHz, std::uint32_t hint, TuneOutcome& outcome, Reading& reading);
    void Keep(const Reading& reading);
    std::vector<Span> Gaps() const;
    bool Fail(int error, KHz atKHz);

    const SweepSettings& m_settings;
    Frontend& m_frontend;
    Clock& m_clock;
    SweepPass m_pass;
    SweepSink& m_sink;
    std::vector<Reading> m_found;
    SweepResult m_result;
};

SweepResult SweepRun::Run() {
    for (const std::uint32_t hint : m_settings.hints) {
        if (!SweepHint(hint)) break;
    }
    return m_result;
}

bool SweepRun::SweepHint(std::uint32_t hint) {
    // The smallest carrier of this hint's rates needs this much room.
    const KHz room = std::max<KHz>(1, HalfWidthKHz(hint / 2) * 2 - m_settings.toleranceKHz);
    for (const Span& gap : Gaps()) {
        if (gap.high - gap.low < room) continue;
        if (!SweepGap(gap, hint)) return false;
    }
    return true;
}

// Tunes a little above the lowest frequency not yet covered: two carriers of the hint's rates
// are never that close, so the carrier the driver finds nearest is the lowest one left.
bool SweepRun::SweepGap(Span gap, std::uint32_t hint) {
    const KHz lead = std::max<KHz>(1, hint / 4000);
    KHz position = gap.low;
    while (position < gap.high) {
        if (m_sink.StopRequested()) {
            m_result.stopped = true;
            return false;
        }
        const KHz tuned = std::clamp<KHz>(position + lead, m_pass.frontendMinKHz,
                                          m_pass.frontendMaxKHz);
        if (!Step(position, tuned, hint)) return false;
    }
    return true;
}

bool SweepRun::Step(KHz& position, KHz tunedKHz, std::uint32_t hint) {
    TuneOutcome outcome = TuneOutcome::NoAnswer;
    Reading reading;
    if (!TuneAndRead(tunedKHz, hint, outcome, reading)) return false;
    const KHz window = std::max<KHz>(hint / 1000, m_settings.minWindowKHz);
    KHz next = tunedKHz + window;  // nothing of these rates within the window
    if (outcome == TuneOutcome::Locked) {
        Keep(reading);
        const KHz centre = reading.ifKHz;
        const KHz tolerance = m_settings.toleranceKHz;
        // A carrier ahead: nothing lies before it, so jump past its bandwidth. One behind (met
        // again): nothing lies as near on the other side either.
        next = centre + tolerance >= position
                   ? centre + HalfWidthKHz(reading.symbolRate) - tolerance
                   : 2 * tunedKHz - centre;
    }
    position = std::max(next, tunedKHz + 1);
    return true;
}

bool SweepRun::TuneAndRead(KHz ifKHz, std::uint32_t hint, TuneOutcome& outcome,
                           Reading& reading) {
    for (int attempt = 0; attempt <= m_settings.lockRetries; ++attempt) {
        ++m_result.tunes;
        int rc = m_frontend.Tune(static_cast<std::uint32_t>(ifKHz), hint);
        if (rc == 0) rc = m_frontend.WaitForLock(m_clock, m_settings.lockTimeoutMs, outcome);
        if (rc < 0) return Fail(rc, ifKHz);
        if (outcome != TuneOutcome::NoAnswer) ++m_result.answered;
        if (outcome != TuneOutcome::Locked) return true;
        rc = m_frontend.ReadBack(reading);
        std::uint32_t status = 0;
        if (rc == 0) rc = m_frontend.ReadStatus(status);
        if (rc < 0) return Fail(rc, ifKHz);
        if ((status & FE_HAS_LOCK) != 0) return true;  // the reading is the carrier's
    }
    outcome = TuneOutcome::NoCarrier;  // a lock that would not stay: nothing kept
    return true;
}

void SweepRun::Keep(const Reading& reading) {
    for (const Reading& known : m_found) {
        if (SameCarrier(known, reading, m_settings.toleranceKHz)) return;
    }
    m_found.push_back(reading);
    if (reading.ifKHz >= m_pass.lowerKHz && reading.ifKHz <= m_pass.upperKHz) m_sink.Found(reading);
}

// The pass's range less what the carriers found so far occupy.
std::vector<Span> SweepRun::Gaps() const {
    std::vector<Span> taken;
    for (const Reading& r : m_found) {
        const KHz half = HalfWidthKHz(r.symbolRate) - m_settings.toleranceKHz;
        if (half > 0) taken.push_back({KHz{r.ifKHz} - half, KHz{r.ifKHz} + half});
    }
    return Uncovered(m_pass.lowerKHz, m_pass.upperKHz, std::move(taken));
}

bool SweepRun::Fail(int error, KHz atKHz) {
    m_result.error = error;
    m_result.errorAtKHz = static_cast<std::uint32_t>(atKHz);
    return false;
}

}  // namespace

bool SameCarrier(const Reading& a, const Reading& b, std::uint32_t toleranceKHz) {
    const std::int64_t apart = std::int64_t{a.ifKHz} - std::int64_t{b.ifKHz};
    const std::int64_t half = std::min(a.symbolRate, b.symbolRate) / 2000;
    return std::abs(apart) < std::max<std::int64_t>(half, toleranceKHz);
}

SweepResult StepSweep::Run(Frontend& frontend, Clock& clock, const SweepPass& pass,
                           SweepSink& sink) {
    return SweepRun(m_settings, frontend, clock, pass, sink).Run();
}

}  // namespace veltra::linuxdvb
