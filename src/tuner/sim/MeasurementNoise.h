// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "tuner/sim/SimulatedTuner.h"

namespace veltra::sim {

// What the demodulator measured for one carrier: the true values plus an error that depends
// only on the seed, the pass number and the carrier, so every poll of a pass agrees and a run
// with the same seed repeats exactly.
struct Measurement {
    std::uint32_t ifKHz = 0;
    std::uint32_t symbolRateSps = 0;
};

Measurement Measure(const MeasurementError& error, std::uint64_t passNumber,
                    const Carrier& carrier, std::uint32_t trueIfKHz);

}  // namespace veltra::sim
