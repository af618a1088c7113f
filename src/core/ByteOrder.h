// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace veltra {

// Blocks cross the driver boundary as little-endian bytes; these are the only way in and out.
inline void PutU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11 at offset to offset+3, so the span
    // must hold offset+4 bytes.
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    bytes[offset + 2] = static_cast<std::uint8_t>(value >> 16);
    bytes[offset + 3] = static_cast<std::uint8_t>(value >> 24);
}

// The cast keeps the two's-complement bits, so -1 goes out as FF FF FF FF.
inline void PutI32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
    PutU32(bytes, offset, static_cast<std::uint32_t>(value));
}

inline std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Each byte is widened before shifting, so the top byte lands in bits 24 to 31 without sign
    // trouble.
    return static_cast<std::uint32_t>(bytes[offset]) |
           (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// Converting back to signed gives the same bits, so GetI32 returns what PutI32 stored, negatives
// included.
inline std::int32_t GetI32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(GetU32(bytes, offset));
}

}  // namespace veltra
