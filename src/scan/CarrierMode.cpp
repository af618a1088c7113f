// SPDX-License-Identifier: MIT
#include "scan/CarrierMode.h"

#include "scan/Naming.h"

namespace veltra {

CarrierMode DecodeCarrierMode(int family, const TransponderRecord& record) {
    // The mode comes from the same naming lookup that gives the list's mode text, so what is shown
    // and what is decoded cannot disagree.
    return ModeNameOf(family, record).mode;
}

}  // namespace veltra
