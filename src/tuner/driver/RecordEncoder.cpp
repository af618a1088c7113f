// SPDX-License-Identifier: MIT
#include "tuner/driver/RecordEncoder.h"

namespace veltra::driver {
namespace {

// One DVB-S2 modulation and code-rate pair with its MODCOD number.
struct ModcodEntry {
    Modulation modulation;
    CodeRate rate;
    std::uint32_t number;  // EN 302 307 MODCOD
};

// Holds 28 pairs. 16QAM, 6/7, 7/8 and Auto appear in none of them, so such a carrier gets MODCOD
// 0.
constexpr ModcodEntry kDvbS2Modcods[] = {
    {Modulation::Qpsk, CodeRate::R1_4, 1},     {Modulation::Qpsk, CodeRate::R1_3, 2},
    {Modulation::Qpsk, CodeRate::R2_5, 3},     {Modulation::Qpsk, CodeRate::R1_2, 4},
    {Modulation::Qpsk, CodeRate::R3_5, 5},     {Modulation::Qpsk, CodeRate::R2_3, 6},
    {Modulation::Qpsk, CodeRate::R3_4, 7},     {Modulation::Qpsk, CodeRate::R4_5, 8},
    {Modulation::Qpsk, CodeRate::R5_6, 9},     {Modulation::Qpsk, CodeRate::R8_9, 10},
    {Modulation::Qpsk, CodeRate::R9_10, 11},   {Modulation::Psk8, CodeRate::R3_5, 12},
    {Modulation::Psk8, CodeRate::R2_3, 13},    {Modulation::Psk8, CodeRate::R3_4, 14},
    {Modulation::Psk8, CodeRate::R5_6, 15},    {Modulation::Psk8, CodeRate::R8_9, 16},
    {Modulation::Psk8, CodeRate::R9_10, 17},   {Modulation::Apsk16, CodeRate::R2_3, 18},
    {Modulation::Apsk16, CodeRate::R3_4, 19},  {Modulation::Apsk16, CodeRate::R4_5, 20},
    {Modulation::Apsk16, CodeRate::R5_6, 21},  {Modulation::Apsk16, CodeRate::R8_9, 22},
    {Modulation::Apsk16, CodeRate::R9_10, 23}, {Modulation::Apsk32, CodeRate::R3_4, 24},
    {Modulation::Apsk32, CodeRate::R4_5, 25},  {Modulation::Apsk32, CodeRate::R5_6, 26},
    {Modulation::Apsk32, CodeRate::R8_9, 27},  {Modulation::Apsk32, CodeRate::R9_10, 28},
};

// DVB-S (always QPSK): the FEC code of each group; rates a group cannot name fall to its
// "unknown" code below.
struct DvbSFecEntry {
    CodeRate rate;
    std::uint32_t combined;
    std::uint32_t extended;  // counted from 0
    std::uint32_t basic;     // counted from 1
};

// Where a group cannot name a rate, the row holds that group's unknown code: combined 45 for 4/5,
// 6/7 and 8/9, and basic 0 for 8/9.
constexpr DvbSFecEntry kDvbSFec[] = {
    {CodeRate::R1_2, 46, 0, 1}, {CodeRate::R2_3, 47, 1, 2}, {CodeRate::R3_4, 48, 2, 3},
    {CodeRate::R4_5, 45, 3, 4}, {CodeRate::R5_6, 49, 4, 5}, {CodeRate::R6_7, 45, 5, 6},
    {CodeRate::R7_8, 50, 6, 7}, {CodeRate::R8_9, 45, 7, 0},
};
// Returned for every rate not in the table above, such as Auto, None or 1/4. Its extended code 8
// is one past the last named extended code, 7/8's 6.
constexpr DvbSFecEntry kDvbSFecUnknown{CodeRate::Auto, 45, 8, 0};

constexpr std::uint32_t kCombinedFirstModcod = 4;  // the combined group names 4..17 only
constexpr std::uint32_t kLastBasicModcod = 17;     // QPSK and 8PSK
constexpr std::uint32_t kExtendedUnknownModcod = 29;
constexpr std::uint32_t kGarbageCode = 0xBAD;      // above every table, and no system code

// A linear search that returns a reference into static storage, so the result never dangles.
const DvbSFecEntry& DvbSFec(CodeRate rate) {
    for (const DvbSFecEntry& entry : kDvbSFec) {
        if (entry.rate == rate) return entry;
    }
    return kDvbSFecUnknown;
}

// Truncated as the tool truncates S/s for display, so every group shows a carrier alike.
std::uint32_t KiloSymbols(std::uint32_t symbolRateSps) { return symbolRateSps / 1000; }

// DVB-S2 replaces the FEC code with the MODCOD, but only 4 to 17 survive. For example, 8PSK 3/4
// gives 14, while QPSK 1/3 (2) and any APSK give 0. The rate is sent in kS/s, so 27 500 000 S/s
// becomes 27500.
TransponderRecord Combined(const Carrier& carrier, std::uint32_t ifKHz, std::uint32_t sps) {
    std::uint32_t code = DvbSFec(carrier.fec).combined;
    if (carrier.system == DeliverySystem::DvbS2) {
        const std::uint32_t modcod = DvbS2Modcod(carrier.modulation, carrier.fec);
        code = modcod >= kCombinedFirstModcod && modcod <= kLastBasicModcod ? modcod : 0;
    }
    return {ifKHz, KiloSymbols(sps), code, 0, 0};
}

// DVB-S puts the FEC code in the last field; for example 7/8 gives {if, sps, 0, 0, 6}. DVB-S2 puts
// the MODCOD in the third field with 1 in the fourth, and an unnamed pair such as QPSK 7/8 gets 29
// instead of 0.
TransponderRecord Extended(const Carrier& carrier, std::uint32_t ifKHz, std::uint32_t sps) {
    if (carrier.system == DeliverySystem::DvbS) return {ifKHz, sps, 0, 0, DvbSFec(carrier.fec).extended};
    const std::uint32_t modcod = DvbS2Modcod(carrier.modulation, carrier.fec);
    return {ifKHz, sps, modcod != 0 ? modcod : kExtendedUnknownModcod, 1, 0};
}

// DVB-S has 1 in the fourth field and the 1-based FEC code last. DVB-S2 has 3 in the fourth field
// and drops APSK MODCODs to 0; for example 16APSK 3/4 (19) gives 0.
TransponderRecord Basic(const Carrier& carrier, std::uint32_t ifKHz, std::uint32_t sps) {
    if (carrier.system == DeliverySystem::DvbS) return {ifKHz, sps, 0, 1, DvbSFec(carrier.fec).basic};
    const std::uint32_t modcod = DvbS2Modcod(carrier.modulation, carrier.fec);
    return {ifKHz, sps, modcod <= kLastBasicModcod ? modcod : 0, 3, 0};
}

}  // namespace

// The first matching row wins. Pairs that no row names give 0.
std::uint32_t DvbS2Modcod(Modulation modulation, CodeRate rate) {
    for (const ModcodEntry& entry : kDvbS2Modcods) {
        if (entry.modulation == modulation && entry.rate == rate) return entry.number;
    }
    return 0;
}

TransponderRecord EncodeRecord(RecordDialect dialect, const Carrier& carrier,
                               std::uint32_t ifKHz, std::uint32_t symbolRateSps) {
    switch (dialect) {
        case RecordDialect::Combined:
            return Combined(carrier, ifKHz, symbolRateSps);
        case RecordDialect::Extended:
            return Extended(carrier, ifKHz, symbolRateSps);
        case RecordDialect::Basic:
            return Basic(carrier, ifKHz, symbolRateSps);
    }
    // Reached only for a dialect value outside the three enumerators, for example one cast from an
    // integer.
    return GarbageRecord(ifKHz, symbolRateSps);
}

// The frequency and the rate pass through unscaled, and all three codes get the same out-of-table
// value.
TransponderRecord GarbageRecord(std::uint32_t ifKHz, std::uint32_t symbolRateSps) {
    return {ifKHz, symbolRateSps, kGarbageCode, kGarbageCode, kGarbageCode};
}

}  // namespace veltra::driver
