// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "scan/TransponderRecord.h"

namespace veltra {

// The 4008-byte block of one poll: count, status, 200 record slots.
struct ScanResultBlock {
    static constexpr std::size_t kCapacity = 200;
    static constexpr std::size_t kSize = 8 + kCapacity * TransponderRecord::kSize;  // 4008
    static constexpr std::int32_t kStatusSweeping = 1;
    static constexpr std::int32_t kStatusFinished = 5;
    using Bytes = std::array<std::uint8_t, kSize>;

    std::int32_t count = 0;   // as the driver wrote it; may be negative or above capacity
    std::int32_t status = 0;  // 5 once the driver has finished the pass
    std::array<TransponderRecord, kCapacity> records{};

    // Records that may be read: a negative count means none, and nothing past the last slot
    // is ever read whatever count the driver claims.
    std::size_t ValidCount() const;
    std::span<const TransponderRecord> ValidRecords() const;
    bool Finished() const { return status == kStatusFinished; }

    Bytes Encode() const;
    static ScanResultBlock Decode(std::span<const std::uint8_t> bytes);  // bytes.size() >= kSize
};

}  // namespace veltra
