// SPDX-License-Identifier: MIT
#include "scan/ScanResultBlock.h"

#include <algorithm>

#include "core/ByteOrder.h"

namespace veltra {

// A count of 250 gives 200 and a count of -3 gives 0, so ValidRecords never reaches past the
// record array.
std::size_t ScanResultBlock::ValidCount() const {
    if (count <= 0) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(count), kCapacity);
}

std::span<const TransponderRecord> ScanResultBlock::ValidRecords() const {
    return std::span<const TransponderRecord>(records.data(), ValidCount());
}

// Every one of the 200 slots is written, including those past count. Slot i starts at byte 8 plus
// i times the record size, after the count and status words.
ScanResultBlock::Bytes ScanResultBlock::Encode() const {
    Bytes bytes{};
    PutI32(bytes, 0, count);
    PutI32(bytes, 4, status);
    for (std::size_t i = 0; i < kCapacity; ++i) {
        records[i].EncodeTo(std::span(bytes).subspan(8 + i * TransponderRecord::kSize));
    }
    return bytes;
}

// All slots are decoded whatever the count says. Readers should go through ValidRecords.
ScanResultBlock ScanResultBlock::Decode(std::span<const std::uint8_t> bytes) {
    ScanResultBlock block;
    block.count = GetI32(bytes, 0);
    block.status = GetI32(bytes, 4);
    for (std::size_t i = 0; i < kCapacity; ++i) {
        block.records[i] = TransponderRecord::DecodeFrom(bytes.subspan(8 + i * TransponderRecord::kSize));
    }
    return block;
}

}  // namespace veltra
