// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "scan/ScanCommandBlock.h"
#include "tuner/sim/MeasurementNoise.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra::sim {

// A carrier the pass will meet, with what the demodulator will measure for it.
struct PassCarrier {
    Carrier carrier;
    std::uint32_t trueIfKHz = 0;
    Measurement measured;
};

// The carriers a start command can receive: in its IF range, on a polarisation the LNB voltage
// selects, through the oscillator the tone selects. Ascending IF, one per downlink frequency and
// polarisation (multistream entries of a list describe one carrier). No satellite: none.
std::vector<PassCarrier> PlanPass(const Satellite* satellite, const Lnb& lnb,
                                  const ScanCommandBlock& start, const MeasurementError& error,
                                  std::uint64_t passNumber);

// One blind-scan pass: a sweep from the lower IF edge upwards at a fixed speed, from the start
// time until it passes the upper edge or is stopped.
class ScanPass {
public:
    ScanPass(std::vector<PassCarrier> carriers, const ScanCommandBlock& start,
             std::int64_t startMs, std::int64_t sweepKHzPerSecond);

    void Stop(std::int64_t nowMs);  // the first stop freezes the sweep; later ones change nothing
    bool Finished(std::int64_t nowMs) const;
    // Every carrier the sweep has reached by `nowMs`, in the order it met them.
    std::span<const PassCarrier> Found(std::int64_t nowMs) const;

private:
    std::int64_t SweptToKHz(std::int64_t nowMs) const;

    std::vector<PassCarrier> m_carriers;
    std::int64_t m_lowerKHz;
    std::int64_t m_upperKHz;
    std::int64_t m_startMs;
    std::int64_t m_sweepKHzPerSecond;
    std::optional<std::int64_t> m_stoppedMs;
};

}  // namespace veltra::sim
