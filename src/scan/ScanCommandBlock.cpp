// SPDX-License-Identifier: MIT
#include "scan/ScanCommandBlock.h"

#include "core/ByteOrder.h"

namespace veltra {

// Writes each field as a 32-bit word at offsets 0 to 16, in declaration order, which fills all 20
// bytes.
ScanCommandBlock::Bytes ScanCommandBlock::Encode() const {
    Bytes bytes{};
    PutI32(bytes, 0, polarisation);
    PutI32(bytes, 4, lowerKHz);
    PutI32(bytes, 8, upperKHz);
    PutI32(bytes, 12, command);
    PutI32(bytes, 16, band);
    return bytes;
}

// Reads the words from the same offsets Encode uses, so a block that is encoded and then decoded
// compares equal to the one it came from.
ScanCommandBlock ScanCommandBlock::Decode(std::span<const std::uint8_t> bytes) {
    return {GetI32(bytes, 0), GetI32(bytes, 4), GetI32(bytes, 8), GetI32(bytes, 12),
            GetI32(bytes, 16)};
}

bool ScanCommandBlock::ValidStart() const {
    const auto zeroOrOne = [](std::int32_t v) { return v == 0 || v == 1; };
    // Both IF edges may sit on the band limits, but a zero-width range fails. For example, 950000
    // to 2150000 kHz passes, while 1200000 to 1200000 fails.
    return lowerKHz >= kLowestIfKHz && upperKHz <= kHighestIfKHz && lowerKHz < upperKHz &&
           zeroOrOne(polarisation) && zeroOrOne(band);
}

}  // namespace veltra
