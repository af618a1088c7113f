// SPDX-License-Identifier: MIT
#include "tuner/sim/ScanPass.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace veltra::sim {
namespace {

// 13 V (vertical) also feeds the right-hand circular carriers, 18 V the left-hand ones.
bool Receives(std::int32_t polarisationIndex, Polarization polarization) {
    // Index 0 is the 13 V selection, and every other index is treated as 18 V.
    if (polarisationIndex == 0) {
        return polarization == Polarization::Vertical ||
               polarization == Polarization::CircularRight;
    }
    return polarization == Polarization::Horizontal || polarization == Polarization::CircularLeft;
}

// The distance works on either side of the oscillator. For example, a 11778000 kHz carrier with a
// 10600 MHz oscillator gives 1178000 kHz, and a 3800000 kHz C-band carrier with 5150 MHz gives
// 1350000 kHz.
std::int64_t IfKHz(const Carrier& carrier, std::int64_t lofKHz) {
    return std::llabs(static_cast<std::int64_t>(carrier.frequencyKHz) - lofKHz);
}

bool SameCarrier(const PassCarrier& a, const PassCarrier& b) {
    return a.carrier.frequencyKHz == b.carrier.frequencyKHz &&
           a.carrier.polarization == b.carrier.polarization;
}

}  // namespace

std::vector<PassCarrier> PlanPass(const Satellite* satellite, const Lnb& lnb,
                                  const ScanCommandBlock& start, const MeasurementError& error,
                                  std::uint64_t passNumber) {
    std::vector<PassCarrier> planned;
    if (satellite == nullptr) return planned;
    // Band 1 selects the high oscillator and any other band the low one. The MHz value is scaled
    // to kHz.
    const std::int64_t lofKHz =
        static_cast<std::int64_t>(start.band == 1 ? lnb.highLofMHz : lnb.lowLofMHz) * 1000;
    for (const Carrier& carrier : satellite->carriers) {
        const std::int64_t ifKHz = IfKHz(carrier, lofKHz);
        // Both IF edges are inclusive.
        if (ifKHz < start.lowerKHz || ifKHz > start.upperKHz) continue;
        if (!Receives(start.polarisation, carrier.polarization)) continue;
        const auto trueIf = static_cast<std::uint32_t>(ifKHz);
        planned.push_back({carrier, trueIf, Measure(error, passNumber, carrier, trueIf)});
    }
    // Polarisation as a second key only brings repeated entries of one carrier together.
    std::stable_sort(planned.begin(), planned.end(), [](const auto& a, const auto& b) {
        if (a.trueIfKHz != b.trueIfKHz) return a.trueIfKHz < b.trueIfKHz;
        return a.carrier.polarization < b.carrier.polarization;
    });
    // std::unique drops only adjacent duplicates. The sort puts entries with one frequency and
    // polarization next to each other, because they share an IF. The stable sort keeps the first
    // listed entry as the survivor.
    planned.erase(std::unique(planned.begin(), planned.end(), SameCarrier), planned.end());
    return planned;
}

ScanPass::ScanPass(std::vector<PassCarrier> carriers, const ScanCommandBlock& start,
                   std::int64_t startMs, std::int64_t sweepKHzPerSecond)
    : m_carriers(std::move(carriers)),
      m_lowerKHz(start.lowerKHz),
      m_upperKHz(start.upperKHz),
      m_startMs(startMs),
      m_sweepKHzPerSecond(sweepKHzPerSecond) {}

void ScanPass::Stop(std::int64_t nowMs) {
    // Only the first stop is kept, and a stop time before the start is clamped to the start.
    if (!m_stoppedMs) m_stoppedMs = std::max(nowMs, m_startMs);
}

std::int64_t ScanPass::SweptToKHz(std::int64_t nowMs) const {
    // A speed of zero or less is taken as an instant sweep rather than one that never ends.
    if (m_sweepKHzPerSecond <= 0) return m_upperKHz;
    // After a stop, the frozen stop time is used instead of `nowMs`. A clock reading before the
    // start counts as no time elapsed.
    const std::int64_t elapsedMs = std::max<std::int64_t>(m_stoppedMs.value_or(nowMs) - m_startMs, 0);
    const std::int64_t rangeKHz = m_upperKHz - m_lowerKHz;
    // When elapsed × speed would overflow int64, the sweep is treated as already at the upper
    // edge.
    if (elapsedMs > 0 && m_sweepKHzPerSecond > std::numeric_limits<std::int64_t>::max() / elapsedMs) {
        return m_upperKHz;
    }
    // For example, at 200000 kHz/s and 3000 ms elapsed, the sweep is 600000 kHz above the lower
    // edge, capped at the width of the range.
    return m_lowerKHz + std::min(elapsedMs * m_sweepKHzPerSecond / 1000, rangeKHz);
}

bool ScanPass::Finished(std::int64_t nowMs) const {
    // A stopped pass counts as finished even when the sweep stopped partway.
    return m_stoppedMs.has_value() || SweptToKHz(nowMs) >= m_upperKHz;
}

std::span<const PassCarrier> ScanPass::Found(std::int64_t nowMs) const {
    const std::int64_t swept = SweptToKHz(nowMs);
    // The carriers are in ascending IF, so the first one above the swept edge ends the found
    // prefix. The span points into m_carriers and is valid only while this pass exists unchanged.
    const auto end = std::find_if(m_carriers.begin(), m_carriers.end(),
                                  [swept](const PassCarrier& c) { return c.trueIfKHz > swept; });
    return std::span<const PassCarrier>(m_carriers.data(),
                                        static_cast<std::size_t>(end - m_carriers.begin()));
}

}  // namespace veltra::sim
