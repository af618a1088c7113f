// SPDX-License-Identifier: MIT
#include "scan/SetProbe.h"

#include "scan/BlindScanProperties.h"

namespace veltra {

bool UsesCtrlSet(PropertySet* control) {
    if (control == nullptr) return false;
    std::uint32_t support = 0;
    // Only the call's success counts; the value written to support is never read, so a failed
    // query means the BDA set.
    return Succeeded(control->QuerySupported(BlindScanProperties::kCtrlSet,
                                             BlindScanProperties::kCtrlProbe, &support));
}

}  // namespace veltra
