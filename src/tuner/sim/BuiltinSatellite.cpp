// SPDX-License-Identifier: MIT
#include "tuner/sim/Satellite.h"

namespace veltra::sim {
namespace {

// One carrier of the built-in satellite, in the units a transponder list uses.
struct Row {
    // Downlink frequency in whole MHz. It is signed to match the signed kHz frequency it is turned
    // into.
    std::int32_t mhz;
    Polarization polarization;
    // Symbol rate in kS/s, as transponder lists write it; Build multiplies it up to S/s.
    std::uint32_t kiloSymbols;
    // The system, modulation and FEC are copied into the carrier unchanged.
    DeliverySystem system;
    Modulation modulation;
    CodeRate fec;
};

// One-letter and short aliases keep each table row on one line.
constexpr auto H = Polarization::Horizontal;
constexpr auto V = Polarization::Vertical;
// S1 is DVB-S and S2 is DVB-S2, the delivery system, not the polarisation.
constexpr auto S1 = DeliverySystem::DvbS;
constexpr auto S2 = DeliverySystem::DvbS2;
constexpr auto Qpsk = Modulation::Qpsk;
constexpr auto Psk8 = Modulation::Psk8;
constexpr auto Apsk16 = Modulation::Apsk16;
constexpr auto Apsk32 = Modulation::Apsk32;
// The F names spell the code rate's digits: F23 is 2/3, F910 is 9/10.
constexpr auto F23 = CodeRate::R2_3;
constexpr auto F34 = CodeRate::R3_4;
constexpr auto F35 = CodeRate::R3_5;
constexpr auto F45 = CodeRate::R4_5;
constexpr auto F56 = CodeRate::R5_6;
constexpr auto F78 = CodeRate::R7_8;
constexpr auto F910 = CodeRate::R9_10;

// A Ku-band DTH and contribution payload of our own invention: wide DVB-S and DVB-S2 carriers
// on both polarisations, high-rate APSK in the upper band, and SCPC clusters in between. Each
// polarisation keeps a guard of at least 2 MHz between occupied bandwidths (roll-off 0.35 for
// DVB-S, 0.20 for DVB-S2).
constexpr Row kCarriers[] = {
    {10719, H, 29900, S2, Psk8, F23},
    {10734, V, 29900, S2, Psk8, F23},
    {10767, H, 36000, S2, Apsk16, F23},
    {10779, V, 27500, S1, Qpsk, F34},
    {10800, H, 7500, S2, Apsk16, F34},
    {10810, H, 5000, S2, Qpsk, F56},
    {10820, V, 27500, S2, Psk8, F56},
    {10821, H, 7200, S1, Qpsk, F34},
    {10850, H, 29900, S2, Psk8, F56},
    {10885, V, 27500, S2, Psk8, F56},
    {10910, H, 29900, S2, Psk8, F34},
    {10928, V, 36000, S2, Apsk16, F23},
    {10980, V, 40000, S2, Apsk16, F910},
    {10981, H, 27500, S1, Qpsk, F34},
    {11022, H, 29900, S2, Psk8, F35},
    {11027, V, 27500, S1, Qpsk, F56},
    {11063, H, 30000, S2, Qpsk, F34},
    {11072, V, 29900, S2, Psk8, F23},
    {11097, V, 2000, S2, Qpsk, F23},
    {11105, V, 5000, S2, Qpsk, F56},
    {11106, H, 27500, S1, Qpsk, F56},
    {11144, V, 27500, S2, Psk8, F34},
    {11145, H, 22000, S1, Qpsk, F34},
    {11184, H, 27500, S1, Qpsk, F23},
    {11221, H, 22000, S1, Qpsk, F56},
    {11260, V, 22000, S1, Qpsk, F23},
    {11287, H, 29900, S1, Qpsk, F56},
    {11300, V, 30000, S2, Psk8, F23},
    {11331, H, 30000, S2, Psk8, F56},
    {11343, V, 29900, S1, Qpsk, F23},
    {11370, H, 27500, S2, Qpsk, F35},
    {11395, V, 45000, S2, Apsk32, F45},
    {11414, H, 29900, S1, Qpsk, F78},
    {11444, H, 2893, S1, Qpsk, F78},
    {11444, V, 29900, S2, Psk8, F35},
    {11453, H, 3600, S2, Psk8, F35},
    {11479, H, 29900, S1, Qpsk, F56},
    {11485, V, 27500, S2, Psk8, F34},
    {11522, H, 27500, S1, Qpsk, F78},
    {11524, V, 27500, S2, Qpsk, F910},
    {11562, H, 27500, S2, Psk8, F23},
    {11566, V, 27500, S1, Qpsk, F78},
    {11600, H, 29900, S2, Psk8, F56},
    {11623, V, 27500, S1, Qpsk, F23},
    {11643, H, 29900, S1, Qpsk, F34},
    {11667, V, 27500, S1, Qpsk, F34},
    {11691, H, 40000, S2, Apsk16, F910},
    {11719, V, 45000, S2, Apsk32, F45},
    {11756, H, 40000, S2, Apsk16, F910},
    {11774, V, 29900, S1, Qpsk, F56},
    {11801, H, 22000, S1, Qpsk, F56},
    {11815, V, 22000, S1, Qpsk, F56},
    {11837, H, 27500, S2, Qpsk, F910},
    {11852, V, 27500, S2, Psk8, F23},
    {11876, H, 30000, S2, Qpsk, F910},
    {11890, V, 29900, S2, Psk8, F35},
    {11914, H, 27500, S2, Psk8, F34},
    {11935, V, 27500, S1, Qpsk, F23},
    {11941, H, 4340, S1, Qpsk, F56},
    {11950, H, 2000, S2, Qpsk, F23},
    {11978, V, 27500, S1, Qpsk, F23},
    {11988, H, 27500, S1, Qpsk, F78},
    {12023, V, 36000, S2, Apsk16, F23},
    {12042, H, 7200, S1, Qpsk, F34},
    {12052, H, 2893, S1, Qpsk, F78},
    {12060, H, 5000, S2, Qpsk, F56},
    {12072, V, 29900, S1, Qpsk, F78},
    {12089, H, 29900, S1, Qpsk, F78},
    {12117, V, 27500, S1, Qpsk, F56},
    {12134, H, 27500, S2, Psk8, F23},
    {12173, V, 36000, S2, Apsk16, F23},
    {12175, H, 29900, S1, Qpsk, F56},
    {12220, H, 30000, S2, Psk8, F35},
    {12223, V, 36000, S2, Apsk16, F23},
    {12255, V, 3600, S2, Psk8, F35},
    {12263, H, 27500, S1, Qpsk, F78},
    {12266, V, 7500, S2, Apsk16, F34},
    {12297, V, 29900, S1, Qpsk, F34},
    {12308, H, 29900, S1, Qpsk, F56},
    {12338, V, 27500, S2, Qpsk, F34},
    {12361, H, 43000, S2, Apsk32, F34},
    {12376, V, 30000, S2, Psk8, F23},
    {12406, H, 22000, S1, Qpsk, F56},
    {12442, V, 27500, S1, Qpsk, F56},
    {12473, H, 30000, S2, Psk8, F34},
    {12484, V, 30000, S2, Psk8, F35},
    {12517, H, 29900, S1, Qpsk, F56},
    {12524, V, 27500, S2, Qpsk, F910},
    {12566, V, 30000, S2, Psk8, F34},
    {12567, H, 40000, S2, Apsk16, F910},
    {12608, V, 27500, S2, Qpsk, F910},
    {12617, H, 29900, S2, Psk8, F34},
    {12649, V, 27500, S1, Qpsk, F23},
    {12682, H, 36000, S2, Apsk16, F23},
    {12693, V, 29900, S2, Psk8, F23},
    {12727, H, 27500, S1, Qpsk, F56},
};

// Rows run in rising frequency with both polarisations interleaved, and the carriers keep that
// order. The row {10719, H, 29900, ...} becomes a carrier at 10719000 kHz and 29900000 S/s.
Satellite Build() {
    // The position is in tenths of a degree with east positive, so 217 is 21.7 degrees east. The
    // carrier list starts empty and is filled below.
    Satellite satellite{"Corvessa 3A", 217, {}};
    for (const Row& row : kCarriers) {
        // The largest frequency, 12727 MHz, is 12727000 kHz, far below the int32 limit. The
        // largest rate, 45000 kS/s, is 45000000 S/s.
        satellite.carriers.push_back({row.mhz * 1000, row.polarization, row.kiloSymbols * 1000,
                                      row.system, row.modulation, row.fec});
    }
    return satellite;
}

}  // namespace

// The function-local static is built on the first call only; C++ makes that first construction
// thread-safe. The returned reference stays valid for the rest of the program.
const Satellite& BuiltinSatellite() {
    static const Satellite satellite = Build();
    return satellite;
}

}  // namespace veltra::sim
