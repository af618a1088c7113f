// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scan/TransponderRecord.h"

namespace veltra {

// The `fec_inner` value of a carrier: the numerator of its code rate, the mode text itself for
// the combined group's DTV carriers, "NULL" for the combined group's unnamed codes, and empty
// where the rate is unknown or the family belongs to no naming group.
std::string FecInnerText(int family, const TransponderRecord& record);

}  // namespace veltra
