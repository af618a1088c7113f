// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "scan/FoundCarrier.h"

namespace veltra {

// A stretch of the downlink that a pass really swept on one polarisation, [lowKHz, highKHz).
// A pass that ran to its end swept its whole span; a stopped one only what it reached. What
// no span covers was not looked at, so nothing may be concluded about it (an update of a
// satellites list keeps it as it was).
struct SweptSpan {
    CarrierPolarisation polarisation = CarrierPolarisation::Vertical;
    std::int64_t lowKHz = 0;
    std::int64_t highKHz = 0;

    friend bool operator==(const SweptSpan&, const SweptSpan&) = default;
};

using SweptSpans = std::vector<SweptSpan>;

}  // namespace veltra
