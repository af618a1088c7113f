// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace veltra {

// The 20-byte command of the scan property. A start fills every field; a stop or a return to
// normal rewrites the command only, so they carry the last start's range, polarisation and band.
struct ScanCommandBlock {
    static constexpr std::size_t kSize = 20;
    static constexpr std::int32_t kStop = 0;
    static constexpr std::int32_t kStart = 1;
    static constexpr std::int32_t kReturnToNormal = 2;
    // The IF band a start's range must lie in.
    static constexpr std::int32_t kLowestIfKHz = 950000;
    static constexpr std::int32_t kHighestIfKHz = 2150000;
    using Bytes = std::array<std::uint8_t, kSize>;

    std::int32_t polarisation = 0;  // 0 vertical, 1 horizontal
    std::int32_t lowerKHz = 0;      // IF lower edge
    std::int32_t upperKHz = 0;      // IF upper edge
    std::int32_t command = 0;       // kStop, kStart, kReturnToNormal
    std::int32_t band = 0;          // 0 low (tone off), 1 high (tone on)

    // A start a driver acts on: a range inside the IF band, its low edge below its high one,
    // polarisation and band 0 or 1.
    bool ValidStart() const;

    Bytes Encode() const;
    static ScanCommandBlock Decode(std::span<const std::uint8_t> bytes);  // bytes.size() >= kSize

    friend bool operator==(const ScanCommandBlock&, const ScanCommandBlock&) = default;
};

}  // namespace veltra
