// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scan/TransponderRecord.h"
#include "tuner/driver/Carrier.h"

namespace veltra::driver {

// Writes a carrier as a driver of the given naming group reports it. `symbolRateSps` is the
// measured rate in S/s; the combined group reports kS/s.
TransponderRecord EncodeRecord(RecordDialect dialect, const Carrier& carrier,
                               std::uint32_t ifKHz, std::uint32_t symbolRateSps);

// A record whose codes lie outside every name table, for drivers that misreport.
TransponderRecord GarbageRecord(std::uint32_t ifKHz, std::uint32_t symbolRateSps);

// The DVB-S2 MODCOD number (1..28), or 0 when the pair is not a DVB-S2 MODCOD.
std::uint32_t DvbS2Modcod(Modulation modulation, CodeRate rate);

}  // namespace veltra::driver
