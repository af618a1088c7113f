// SPDX-License-Identifier: MIT
#include "scan/Lnb.h"

#include <algorithm>
#include <cstdint>

namespace veltra {

std::optional<FrequencyWindow> LnbWindow(int lnbType, int lof1, int lof2) {
    // Widening first keeps sums exact for oscillators near the int limits. Examples: universal
    // 9750/10600 gives 10700..12750, circular 10750 gives 11700..12900, and C-band 5150 gives
    // 3000..4200.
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

std::optional<DownlinkSpan> BandHalfSpan(int lnbType, int band, int lower, int upper, int lof1,
                                         int lof2) {
    std::int64_t low = lower;
    std::int64_t high = upper;
    // With 9750/10600 on 10700..12750, the low half becomes 10700..11900 and the high half
    // 11550..12750, so the two halves overlap by 350 MHz.
    if (lnbType == kLnbUniversal && band == 0) high = std::min<std::int64_t>(high, std::int64_t{lof1} + kIfHighMHz);
    if (lnbType == kLnbUniversal && band == 1) low = std::max<std::int64_t>(low, std::int64_t{lof2} + kIfLowMHz);
    if (low >= high) return std::nullopt;
    // Narrowing back to int is sound here: low < high and high never exceeds the int-sized upper.
    // An edge beyond the int range would already have made low >= high.
    return DownlinkSpan{static_cast<int>(low), static_cast<int>(high)};
}

std::int32_t DownlinkFrequencyKHz(int lnbType, std::int32_t lofMHz, std::uint32_t ifOffsetKHz) {
    // Unsigned arithmetic wraps modulo 2^32 with defined behaviour. For example, 9750 MHz plus
    // 1,200,000 kHz gives 10,950,000, and C-band 5150 minus 1,100,000 gives 4,050,000.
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
