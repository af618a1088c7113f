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
