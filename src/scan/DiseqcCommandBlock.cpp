// SPDX-License-Identifier: MIT
#include "scan/DiseqcCommandBlock.h"

#include <algorithm>

#include "core/ByteOrder.h"

namespace veltra {

std::uint8_t DiseqcCommandBlock::CommittedSwitchByte(int input, int band, int polarisation) {
    // The high nibble is always F. Bit 0 carries the band, bit 1 the polarisation and bits 2 to 3
    // the input minus one. For example, input 3, band 1 and polarisation 0 give 0xF0 | 0x01 | 0x08
    // = 0xF9.
    unsigned value = 0xF0;
    if (band == 1) value |= 0x01;
    if (polarisation == 1) value |= 0x02;
    // The two-bit mask wraps out-of-range inputs: input 5 encodes like input 1, and input 0 gives
    // (-1 & 3) = 3, like input 4.
    value |= (static_cast<unsigned>(input - 1) & 0x03u) << 2;
    return static_cast<std::uint8_t>(value);
}

DiseqcCommandBlock DiseqcCommandBlock::CommittedSwitch(int input, int band, int polarisation) {
    DiseqcCommandBlock block;
    block.first = 1;
    block.message[0] = 0xE0;  // from the master, no reply, first transmission
    block.message[1] = 0x10;  // any LNB, switcher or SMATV
    block.message[2] = 0x38;  // write to port group 0 (committed)
    block.message[3] = CommittedSwitchByte(input, band, polarisation);
    block.length = 4;
    return block;
}

std::optional<int> DiseqcCommandBlock::CommittedInput() const {
    if (length < 4 || message[0] != 0xE0 || message[2] != 0x38) return std::nullopt;
    if ((message[3] & 0xF0) != 0xF0) return std::nullopt;
    // Returns the input zero-based (0 to 3), one less than the value CommittedSwitch was given.
    return (message[3] >> 2) & 0x03;
}

DiseqcCommandBlock::Bytes DiseqcCommandBlock::Encode() const {
    // Value-initialised, so bytes past the message and outside the three fields stay zero.
    Bytes bytes{};
    PutU32(bytes, 0, first);
    std::copy(message.begin(), message.end(), bytes.begin() + kMessageOffset);
    PutU32(bytes, kLengthOffset, length);
    return bytes;
}

DiseqcCommandBlock DiseqcCommandBlock::Decode(std::span<const std::uint8_t> bytes) {
    DiseqcCommandBlock block;
    block.first = GetU32(bytes, 0);
    // The span must hold at least kMaxMessage bytes past kMessageOffset and the length field.
    std::copy_n(bytes.begin() + kMessageOffset, kMaxMessage, block.message.begin());
    block.length = GetU32(bytes, kLengthOffset);
    return block;
}

}  // namespace veltra
