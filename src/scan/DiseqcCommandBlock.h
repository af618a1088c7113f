// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace veltra {

// The 536-byte DiSEqC block: zero but for a leading 1, the message at byte 16 and its length
// at byte 144. The system sends only the committed-switch write E0 10 38 Fx.
struct DiseqcCommandBlock {
    static constexpr std::size_t kSize = 536;
    static constexpr std::size_t kMessageOffset = 16;
    static constexpr std::size_t kLengthOffset = 144;
    static constexpr std::size_t kMaxMessage = kLengthOffset - kMessageOffset;  // 128
    using Bytes = std::array<std::uint8_t, kSize>;

    std::uint32_t first = 1;
    std::array<std::uint8_t, kMaxMessage> message{};
    std::uint32_t length = 0;

    // input 1..4 for "Diseqc A".."Diseqc D"; band and polarisation indexes as in the scan.
    static std::uint8_t CommittedSwitchByte(int input, int band, int polarisation);
    static DiseqcCommandBlock CommittedSwitch(int input, int band, int polarisation);

    // The switch input 0..3 (A..D) when the message is a committed-switch write.
    std::optional<int> CommittedInput() const;

    Bytes Encode() const;
    static DiseqcCommandBlock Decode(std::span<const std::uint8_t> bytes);  // size >= kSize
};

}  // namespace veltra
