#pragma once

#include <cstdint>
#include <optional>

namespace veltra {

// LNB types by their combo index.
enum LnbType { kLnbUniversal = 0, kLnbCircular = 1, kLnbCBand = 2 };

// The intermediate-frequency band the tuner accepts, MHz.
inline constexpr int kIfLowMHz = 950;
inline constexpr int kIfHighMHz = 2150;

// Downlink frequencies, both edges included, that an LNB type brings into the IF band. The
// edges are taken in 64 bits: oscillators near the 32-bit limits (a hand-edited settings file)
// give edges beyond it, which no 32-bit frequency may be judged to reach.
struct FrequencyWindow {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// Nothing for an index that names no type.
std::optional<FrequencyWindow> LnbWindow(int lnbType, int lof1, int lof2);

// The oscillators a type brings with it; LOF 2 nothing: the type leaves it as it was.
struct LnbOscillators {
    int lof1 = 0;
    std::optional<int> lof2;
};

std::optional<LnbOscillators> DefaultOscillators(int lnbType);

// The oscillator a pass converts with: LOF 2 on the high band of a universal LNB, else LOF 1.
inline int PassLofMHz(int lnbType, int band, int lof1, int lof2) {
    return (lnbType == kLnbUniversal && band == 1) ? lof2 : lof1;
}

}  // namespace veltra
