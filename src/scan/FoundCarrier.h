// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scan/CarrierMode.h"
#include "scan/TransponderRecord.h"

namespace veltra {

// The polarisation a carrier arrives on. Linear LNBs: 13 V selects vertical, 18 V horizontal;
// a circular LNB turns them into right-hand and left-hand.
enum class CarrierPolarisation { Horizontal, Vertical, CircularLeft, CircularRight };

CarrierPolarisation PolarisationOfPass(int lnbType, int passPolarisation);

// Symbols per second of a record; the combined group's drivers report kilosymbols.
std::uint64_t SymbolRateSps(int family, std::uint32_t symbolRate);

// One carrier a scan found, as one pass measured it.
struct FoundCarrier {
    std::int64_t frequencyKHz = 0;  // downlink
    std::uint64_t symbolRate = 0;   // symbols per second
    CarrierPolarisation polarisation = CarrierPolarisation::Vertical;
    int band = 0;     // 0 low (tone off), 1 high (tone on)
    int lnbType = 0;  // LnbType
    CarrierMode mode;
    TransponderRecord record;  // the driver's own codes, as reported
    int pass = 0;              // 0 for the first pass of the scan, counting on
    int family = 0;            // the tuner family whose driver reported it: its naming table
    int passPolarisation = 0;  // the pass's combo index: 0 V (13 V), 1 H (18 V)
    int tuner = 0;             // which of the scan's tuners found it

    friend bool operator==(const FoundCarrier&, const FoundCarrier&) = default;
};

// What one pass is and what its driver reported, for turning records into carriers.
struct PassInfo {
    int family = 0;
    int lnbType = 0;
    std::int32_t lofMHz = 0;
    int band = 0;
    int polarisation = 0;  // the pass's combo index: 0 V (13 V), 1 H (18 V)
    int tuner = 0;
};

FoundCarrier CarrierOfRecord(const PassInfo& pass, const TransponderRecord& record, int passNumber);

}  // namespace veltra
