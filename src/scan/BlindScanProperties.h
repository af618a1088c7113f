// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/Guid.h"

namespace veltra {

// The driver's two custom property sets and their ids.
struct BlindScanProperties {
    // {B9BCA4FE-966C-9E2E-E4BB-38C8B0FE0256}
    static constexpr Guid kCtrlSet{0xB9BCA4FE, 0x966C, 0x9E2E,
                                   {0xE4, 0xBB, 0x38, 0xC8, 0xB0, 0xFE, 0x02, 0x56}};
    // {BDC3B6F9-20F8-1D27-75BD-B7DF944A3AA4}
    static constexpr Guid kBdaSet{0xBDC3B6F9, 0x20F8, 0x1D27,
                                  {0x75, 0xBD, 0xB7, 0xDF, 0x94, 0x4A, 0x3A, 0xA4}};

    static constexpr std::uint32_t kCtrlProbe = 1;  // only ever queried
    static constexpr std::uint32_t kCtrlScan = 9;
    static constexpr std::uint32_t kCtrlDiseqc = 18;
    static constexpr std::uint32_t kBdaScan = 11;
    static constexpr std::uint32_t kBdaDiseqc = 21;
};

}  // namespace veltra
