// SPDX-License-Identifier: MIT
#include "scan/Lnb.h"

#include <cstdint>

namespace veltra {

std::optional<FrequencyWindow> LnbWindow(int lnbType, int lof1, int lof2) {
    const std::int64_t l1 = lof1;
    const std::int64_t l2 = lof2;
    switch (lnbType) {
        case kLnbUniversal:
            return FrequencyWindow{l1 + kIfLowMHz, l2 + kIfHighMHz};
        case kLnbCircular:
            return FrequencyWindow{l1 + kIfLowMHz, l1 + kIfHighMHz};
        case kLnbCBand:  // the oscillator sits above the band: radio frequency = LOF - IF
            return FrequencyWindow{l1 - kIfHighMHz, l1 - kIfLowMHz};
        default:
            return std::nullopt;
    }
}

bool CrossesSwitchTooNarrowly(int lower, int upper, int switchMHz, int lof1, int lof2) {
    if (lower >= switchMHz || upper <= switchMHz) return false;
    return std::int64_t{lower} - lof1 > std::int64_t{upper} - lof2;
}

std::int32_t DownlinkFrequencyKHz(int lnbType, std::int32_t lofMHz, std::uint32_t ifOffsetKHz) {
    const auto lof = static_cast<std::uint32_t>(lofMHz) * 1000u;
    const auto result = lnbType == kLnbCBand ? lof - ifOffsetKHz : lof + ifOffsetKHz;
    return static_cast<std::int32_t>(result);
}

std::optional<LnbOscillators> DefaultOscillators(int lnbType) {
    switch (lnbType) {
        case kLnbUniversal:
            return LnbOscillators{9750, 10600};
        case kLnbCircular:
            return LnbOscillators{10750, std::nullopt};
        case kLnbCBand:
            return LnbOscillators{5150, std::nullopt};
        default:
            return std::nullopt;
    }
}

}  // namespace veltra
