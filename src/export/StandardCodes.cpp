// SPDX-License-Identifier: MIT
#include "export/StandardCodes.h"

namespace veltra {
namespace {

// One row of a table: an enum value with its satellites.xml number and its ini word.
template <typename T>
struct Spelling {
    T value;
    int code;
    const char* word;
};

// Codes 1 to 10 are the fec_inner numbers; the word is the rate's digits, so R9_10 gives 9 and
// "910".
constexpr Spelling<CodeRate> kRates[] = {
    {CodeRate::R1_2, 1, "12"}, {CodeRate::R2_3, 2, "23"},  {CodeRate::R3_4, 3, "34"},
    {CodeRate::R5_6, 4, "56"}, {CodeRate::R7_8, 5, "78"},  {CodeRate::R8_9, 6, "89"},
    {CodeRate::R3_5, 7, "35"}, {CodeRate::R4_5, 8, "45"},  {CodeRate::R9_10, 9, "910"},
    {CodeRate::R6_7, 10, "67"},
};

constexpr Spelling<Modulation> kModulations[] = {
    {Modulation::Qpsk, 1, "QPSK"},
    {Modulation::Psk8, 2, "8PSK"},
    {Modulation::Apsk16, 4, "16APSK"},
    {Modulation::Apsk32, 5, "32APSK"},
};

// Only S2 is listed; every other system, DvbS and any unknown one included, takes kDefaultSystem,
// giving code 0 and "DVB-S".
constexpr Spelling<DeliverySystem> kSystems[] = {
    {DeliverySystem::DvbS2, 1, "S2"},
};
constexpr Spelling<DeliverySystem> kDefaultSystem{DeliverySystem::DvbS, 0, "DVB-S"};

// The voltage decides what the ini's programs tune: 13 V for V (and right-hand circular).
constexpr Spelling<CarrierPolarisation> kPolarisations[] = {
    {CarrierPolarisation::Horizontal, 0, "H"},
    {CarrierPolarisation::Vertical, 1, "V"},
    {CarrierPolarisation::CircularLeft, 2, "H"},
    {CarrierPolarisation::CircularRight, 3, "V"},
};

constexpr int kAutoCode = 0;
constexpr const char* kAutoWord = "AUTO";

template <typename T, std::size_t N>
Spelling<T> Spell(const Spelling<T> (&table)[N], T value, Spelling<T> fallback) {
    for (const Spelling<T>& entry : table) {
        if (entry.value == value) return entry;
    }
    return fallback;
}

Spelling<CodeRate> RateOf(const FoundCarrier& c) {
    // An Unknown or unlisted rate gives code 0 and "AUTO".
    return Spell(kRates, c.mode.rate, {CodeRate::Unknown, kAutoCode, kAutoWord});
}

Spelling<Modulation> ModulationOf(const FoundCarrier& c) {
    return Spell(kModulations, c.mode.modulation, {Modulation::Unknown, kAutoCode, kAutoWord});
}

}  // namespace

XmlCodes XmlCodesOf(const FoundCarrier& carrier) {
    // A polarisation missing from the table takes the Vertical row, code 1.
    return {Spell(kPolarisations, carrier.polarisation, kPolarisations[1]).code,
            RateOf(carrier).code, Spell(kSystems, carrier.mode.system, kDefaultSystem).code,
            ModulationOf(carrier).code};
}

IniWords IniWordsOf(const FoundCarrier& carrier) {
    // Uses the same tables as XmlCodesOf, so for one carrier the ini words and the xml numbers
    // always come from the same row.
    return {Spell(kPolarisations, carrier.polarisation, kPolarisations[1]).word,
            RateOf(carrier).word, Spell(kSystems, carrier.mode.system, kDefaultSystem).word,
            ModulationOf(carrier).word};
}

}  // namespace veltra
