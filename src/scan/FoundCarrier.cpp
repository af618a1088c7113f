// SPDX-License-Identifier: MIT
#include "scan/FoundCarrier.h"

#include "scan/Lnb.h"
#include "scan/Naming.h"

namespace veltra {

CarrierPolarisation PolarisationOfPass(int lnbType, int passPolarisation) {
    // Only index 0 counts as 13 V; every other index, not just 1, is taken as 18 V.
    const bool low = passPolarisation == 0;  // 13 V
    if (lnbType == kLnbCircular) {
        return low ? CarrierPolarisation::CircularRight : CarrierPolarisation::CircularLeft;
    }
    return low ? CarrierPolarisation::Vertical : CarrierPolarisation::Horizontal;
}

std::uint64_t SymbolRateSps(int family, std::uint32_t symbolRate) {
    // The value is widened to 64 bits before multiplying, so a kilosymbol count such as 27500
    // becomes 27,500,000 S/s without wrapping. Other groups pass the value through unchanged.
    return IsCombinedGroup(family) ? std::uint64_t{symbolRate} * 1000 : symbolRate;
}

FoundCarrier CarrierOfRecord(const PassInfo& pass, const TransponderRecord& record, int passNumber) {
    FoundCarrier carrier;
    // The frequency uses the oscillator stored in the pass, not one worked out again from band and
    // type. The other fields are copied so a carrier can be traced to its pass, tuner and driver
    // codes.
    carrier.frequencyKHz = DownlinkFrequencyKHz(pass.lnbType, pass.lofMHz, record.ifOffsetKHz);
    carrier.symbolRate = SymbolRateSps(pass.family, record.symbolRate);
    carrier.polarisation = PolarisationOfPass(pass.lnbType, pass.polarisation);
    carrier.band = pass.band;
    carrier.lnbType = pass.lnbType;
    carrier.mode = DecodeCarrierMode(pass.family, record);
    carrier.record = record;
    carrier.pass = passNumber;
    carrier.family = pass.family;
    carrier.passPolarisation = pass.polarisation;
    carrier.tuner = pass.tuner;
    return carrier;
}

}  // namespace veltra
