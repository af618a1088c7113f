// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tuner/linuxdvb/FakeFrontend.h"
#include "tuner/linuxdvb/Frontend.h"
#include "tuner/sim/Satellite.h"

namespace veltra::test {

inline constexpr const char* kFakePath = "/fake/dvb/adapter0/frontend0";

// The 13.0E list of the tests' data folder.
inline sim::Satellite Hotbird() {
    // Position 130 is in tenths of a degree and selects 13.0E from the file. Without this data no
    // test can run, so a failed load aborts the process instead of returning an empty satellite.
    auto satellite = sim::LoadSatellitesXml(std::string(VELTRA_LINUXDVB_DATA) + "/hotbird-13e.xml", 130);
    if (!satellite) std::abort();
    return std::move(satellite).Value();
}

// The carriers a pass must find: on the pass's polarisation, IF within its range.
inline std::vector<sim::Carrier> CarriersOfPass(const sim::Satellite& satellite, bool horizontal,
                                                bool high, std::uint32_t lowerKHz,
                                                std::uint32_t upperKHz) {
    // These are the universal LNB oscillators in kHz. For example, a 10950000 kHz carrier on the
    // low band gives IF 10950000 - 9750000 = 1200000 kHz.
    const std::int64_t lof = high ? 10600000 : 9750000;
    std::vector<sim::Carrier> expected;
    for (const sim::Carrier& c : satellite.carriers) {
        // Circular left counts with horizontal, and circular right with vertical.
        const bool h = c.polarization == sim::Polarization::Horizontal ||
                       c.polarization == sim::Polarization::CircularLeft;
        // The IF is signed 64-bit, so a carrier below the oscillator gives a negative IF that
        // fails the range test instead of wrapping.
        const std::int64_t ifKHz = c.frequencyKHz - lof;
        if (h == horizontal && ifKHz >= lowerKHz && ifKHz <= upperKHz) expected.push_back(c);
    }
    return expected;
}

inline std::int64_t IfOf(const sim::Carrier& c, bool high) {
    return c.frequencyKHz - (high ? 10600000 : 9750000);
}

}  // namespace veltra::test
