// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace veltra {

// Frequencies are 32-bit values that a settings file may set to anything; sums and products of
// them are taken in 64 bits and clamped, so an absurd value is refused as out of range instead
// of wrapping into a plausible one.
constexpr std::int32_t Saturate32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace veltra
