// SPDX-License-Identifier: MIT
#include "scan/CarrierRow.h"

#include "scan/Naming.h"

namespace veltra {

CarrierRow CarrierRowOf(const FoundCarrier& carrier) {
    // The frequency is narrowed to 32 bits before it is formatted.
    return {FrequencyText(static_cast<std::int32_t>(carrier.frequencyKHz)),
            SymbolRateText(carrier.record.symbolRate), PolarisationText(carrier.passPolarisation),
            ModeText(carrier.family, carrier.record)};
}

std::uint32_t ListedMHz(const FoundCarrier& carrier) {
    // The value is read as unsigned 32 bits and divided as an integer. For example, 11778999 kHz
    // lists as 11778 MHz.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(carrier.frequencyKHz)) / 1000u;
}

}  // namespace veltra
