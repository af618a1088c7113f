// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scan/FoundCarrier.h"

namespace veltra {

// How the receivers' lists spell a carrier: the set-top-box satellites.xml as numbers, the
// common Windows ini as words. A rate or modulation the lists cannot name is "auto"; a system
// no code told is written as DVB-S, which is also how an absent one reads.
struct XmlCodes {
    int polarization = 0;  // 0 H, 1 V, 2 L, 3 R
    int fecInner = 0;      // 0 auto, 1 1/2, 2 2/3, 3 3/4, 4 5/6, 5 7/8, 6 8/9, 7 3/5, 8 4/5, 9 9/10, 10 6/7
    int system = 0;        // 0 DVB-S, 1 DVB-S2
    int modulation = 0;    // 0 auto, 1 QPSK, 2 8PSK, 4 16APSK, 5 32APSK
};

struct IniWords {
    std::string polarisation;  // V or H: the LNB voltage the carrier is tuned with
    std::string fec;           // the rate's digits ("35" for 3/5), or AUTO
    std::string system;        // DVB-S or S2
    std::string modulation;    // QPSK, 8PSK, 16APSK, 32APSK or AUTO
};

XmlCodes XmlCodesOf(const FoundCarrier& carrier);
IniWords IniWordsOf(const FoundCarrier& carrier);

}  // namespace veltra
