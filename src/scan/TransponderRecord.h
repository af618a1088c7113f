// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace veltra {

// One carrier as the driver reports it: five little-endian 32-bit words, 20 bytes.
struct TransponderRecord {
    static constexpr std::size_t kSize = 20;

    std::uint32_t ifOffsetKHz = 0;  // intermediate frequency as measured, kHz
    std::uint32_t symbolRate = 0;   // kS/s for the combined group, S/s for the others
    std::uint32_t modcod = 0;       // meaning per naming group; compared as unsigned
    std::uint32_t system = 0;       // meaning per naming group
    std::uint32_t dvbsFec = 0;      // DVB-S FEC code, extended and basic groups only

    void EncodeTo(std::span<std::uint8_t> bytes) const;  // bytes.size() >= kSize
    static TransponderRecord DecodeFrom(std::span<const std::uint8_t> bytes);

    friend bool operator==(const TransponderRecord&, const TransponderRecord&) = default;
};

}  // namespace veltra
