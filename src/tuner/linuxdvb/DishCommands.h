// SPDX-License-Identifier: MIT
#pragma once

#include <linux/dvb/frontend.h>

#include <array>
#include <cstdint>
#include <vector>

namespace veltra::linuxdvb {

// What the dish needs for one pass, as the kernel's calls take it. Pure functions, so that the
// bytes on the wire can be checked without a card.

// 13 V selects vertical (and right-hand circular), 18 V horizontal (and left-hand).
fe_sec_voltage VoltageFor(bool horizontal);
// The 22 kHz tone selects the LNB's high oscillator.
fe_sec_tone_mode ToneFor(bool highBand);

// The DiSEqC 1.0 committed switch: E0 10 38 F0|(input<<2)|(H?2:0)|(high?1:0), inputs 0..3 for
// A..D.
dvb_diseqc_master_cmd CommittedSwitch(int input, bool horizontal, bool highBand);

// One tune as FE_SET_PROPERTY takes it: DTV_CLEAR first, DTV_TUNE last, DVB-S2 (which takes
// DVB-S carriers too), automatic FEC and inversion.
std::vector<dtv_property> TuneProperties(std::uint32_t ifKHz, std::uint32_t symbolRate);

// The read-back after a lock, in this order: frequency, symbol rate, system, modulation, FEC.
inline constexpr std::array<std::uint32_t, 5> kReadBackCommands{
    DTV_FREQUENCY, DTV_SYMBOL_RATE, DTV_DELIVERY_SYSTEM, DTV_MODULATION, DTV_INNER_FEC};

}  // namespace veltra::linuxdvb
