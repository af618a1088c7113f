// SPDX-License-Identifier: MIT
#include "tuner/sim/MeasurementNoise.h"

#include <algorithm>

namespace veltra::sim {
namespace {

// SplitMix64 finaliser: cheap, well mixed, and the same on every platform.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// Each step mixes in one more input, so equal inputs give equal keys. A new pass number gives the
// same carrier a different error. The frequency goes through uint32 so that a negative value keeps
// its bits rather than being sign-extended.
std::uint64_t CarrierKey(std::uint64_t seed, std::uint64_t passNumber, const Carrier& carrier) {
    std::uint64_t key = Mix(seed);
    key = Mix(key ^ passNumber);
    key = Mix(key ^ static_cast<std::uint32_t>(carrier.frequencyKHz));
    key = Mix(key ^ static_cast<std::uint64_t>(carrier.polarization));
    return Mix(key ^ carrier.symbolRate);
}

// Uniform in [-max, +max]; zero when max is zero or negative.
std::int64_t Offset(std::uint64_t key, std::int64_t max) {
    if (max <= 0) return 0;
    // There are 2 * max + 1 possible values: max 3 gives span 7, key % 7 lies in 0..6, and minus 3
    // gives -3..3.
    const auto span = static_cast<std::uint64_t>(max) * 2 + 1;
    return static_cast<std::int64_t>(key % span) - max;
}

std::uint32_t ClampToU32(std::int64_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
}

}  // namespace

Measurement Measure(const MeasurementError& error, std::uint64_t passNumber,
                    const Carrier& carrier, std::uint32_t trueIfKHz) {
    const std::uint64_t key = CarrierKey(error.seed, passNumber, carrier);
    const std::int64_t frequencyError = Offset(key, error.maxFrequencyKHz);
    // Mixing the key once more gives a second draw, so the rate error is not tied to the frequency
    // error.
    const std::int64_t rateError = Offset(Mix(key), error.maxSymbolRateSps);
    // Clamping keeps both values within uint32: a true IF of 100 kHz with an error of -300 kHz
    // reads as 0.
    return {ClampToU32(static_cast<std::int64_t>(trueIfKHz) + frequencyError),
            ClampToU32(static_cast<std::int64_t>(carrier.symbolRate) + rateError)};
}

}  // namespace veltra::sim
