// SPDX-License-Identifier: MIT
#include "scan/TransponderRecord.h"

#include "core/ByteOrder.h"

namespace veltra {

void TransponderRecord::EncodeTo(std::span<std::uint8_t> bytes) const {
    // Word i sits at byte 4*i, five words filling exactly kSize bytes; DecodeFrom reads the same
    // layout.
    PutU32(bytes, 0, ifOffsetKHz);
    PutU32(bytes, 4, symbolRate);
    PutU32(bytes, 8, modcod);
    PutU32(bytes, 12, system);
    PutU32(bytes, 16, dvbsFec);
}

TransponderRecord TransponderRecord::DecodeFrom(std::span<const std::uint8_t> bytes) {
    // Brace order follows member declaration order, so offsets 0 to 16 fill ifOffsetKHz through
    // dvbsFec.
    return {GetU32(bytes, 0), GetU32(bytes, 4), GetU32(bytes, 8), GetU32(bytes, 12),
            GetU32(bytes, 16)};
}

}  // namespace veltra
