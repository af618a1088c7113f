// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scan/FoundCarrier.h"

namespace veltra {

inline constexpr int kCarrierColumns = 4;

// A carrier's texts as the list shows them: frequency (whole MHz), symbol rate, polarisation
// and mode, rendered from what the driver reported. The list is only a view of these: nothing
// reads a row back to learn what it says.
using CarrierRow = std::array<std::string, kCarrierColumns>;
CarrierRow CarrierRowOf(const FoundCarrier& carrier);

// The whole MHz the list shows for a carrier: the driver's 32 bits read unsigned, as its row
// writes them.
std::uint32_t ListedMHz(const FoundCarrier& carrier);

}  // namespace veltra
