// SPDX-License-Identifier: MIT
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

// A stretch of the downlink, MHz, lower < upper.
struct DownlinkSpan {
    int lower = 0;
    int upper = 0;

    friend bool operator==(const DownlinkSpan&, const DownlinkSpan&) = default;
};

// The part of the range [lower, upper] that a band half (0 low, 1 high) can sweep. A universal
// LNB's low band reaches from the lower edge up to the top of its IF window (or the upper
// edge), its high band from the bottom of its window (or the lower edge) up to the upper edge;
// the other types have one window, and either half sweeps the whole range. Nothing when that
// part is empty. The range's edges are not judged against the windows here.
std::optional<DownlinkSpan> BandHalfSpan(int lnbType, int band, int lower, int upper, int lof1,
                                         int lof2);

// The downlink frequency in kHz of a carrier at `ifOffsetKHz` behind the pass's oscillator, in
// the direction the range conversion assumed: the Ku types (universal, circular) add, the C-band
// type subtracts, whatever the oscillator's value. The list, the ini lines and every exported
// document take their frequencies from here. Signed 32-bit arithmetic, wrapping as the driver's.
std::int32_t DownlinkFrequencyKHz(int lnbType, std::int32_t lofMHz, std::uint32_t ifOffsetKHz);

}  // namespace veltra
