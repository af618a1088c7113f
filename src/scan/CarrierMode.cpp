// SPDX-License-Identifier: MIT
#include "scan/CarrierMode.h"

#include <string>

#include "scan/Naming.h"

namespace veltra {
namespace {

template <typename T>
struct Word {
    std::string_view text;
    T value;
};

constexpr Word<DeliverySystem> kSystems[] = {
    {"DVBS2", DeliverySystem::DvbS2},
    {"DVBS1", DeliverySystem::DvbS},
    {"DTV", DeliverySystem::DvbS},  // the legacy carriers of the combined group: QPSK, DVB-S codes
};

constexpr Word<Modulation> kModulations[] = {
    {"QPSK", Modulation::Qpsk},
    {"8PSK", Modulation::Psk8},
    {"16APSK", Modulation::Apsk16},
    {"32APSK", Modulation::Apsk32},
};

constexpr Word<CodeRate> kRates[] = {
    {"1/4", CodeRate::R1_4}, {"1/3", CodeRate::R1_3}, {"2/5", CodeRate::R2_5},
    {"1/2", CodeRate::R1_2}, {"3/5", CodeRate::R3_5}, {"2/3", CodeRate::R2_3},
    {"3/4", CodeRate::R3_4}, {"4/5", CodeRate::R4_5}, {"5/6", CodeRate::R5_6},
    {"6/7", CodeRate::R6_7}, {"7/8", CodeRate::R7_8}, {"8/9", CodeRate::R8_9},
    {"9/10", CodeRate::R9_10},
};

template <typename T, std::size_t N>
T Lookup(const Word<T> (&table)[N], std::string_view text, T fallback) {
    for (const Word<T>& word : table) {
        if (word.text == text) return word.value;
    }
    return fallback;
}

// "DVBS2-8PSK ,FEC 3/5": system before the dash, modulation up to the blank or comma, the
// rate after "FEC ".
constexpr std::string_view kFecMark = "FEC ";

std::string_view SystemWord(std::string_view text) {
    return text.substr(0, text.find_first_of("- ,"));
}

std::string_view ModulationWord(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return {};
    const std::string_view rest = text.substr(dash + 1);
    return rest.substr(0, rest.find_first_of(" ,"));
}

std::string_view RateWord(std::string_view text) {
    const std::size_t mark = text.find(kFecMark);
    return mark == std::string_view::npos ? std::string_view{} : text.substr(mark + kFecMark.size());
}

// The system code of the record, for the groups that carry one.
DeliverySystem SystemOfCodes(int family, const TransponderRecord& record) {
    switch (GroupOfFamily(family)) {
        case NamingGroup::Extended:
            return record.system == 1 ? DeliverySystem::DvbS2 : DeliverySystem::DvbS;
        case NamingGroup::Basic:
            if (record.system == 1) return DeliverySystem::DvbS;
            return record.system == 3 ? DeliverySystem::DvbS2 : DeliverySystem::Unknown;
        default:
            return DeliverySystem::Unknown;
    }
}

}  // namespace

CarrierMode ParseModeText(std::string_view text) {
    CarrierMode mode;
    mode.system = Lookup(kSystems, SystemWord(text), DeliverySystem::Unknown);
    if (mode.system == DeliverySystem::Unknown) return mode;
    mode.modulation = Lookup(kModulations, ModulationWord(text), Modulation::Unknown);
    mode.rate = Lookup(kRates, RateWord(text), CodeRate::Unknown);
    return mode;
}

CarrierMode DecodeCarrierMode(int family, const TransponderRecord& record) {
    CarrierMode mode = ParseModeText(ModeText(family, record));
    if (mode.system == DeliverySystem::Unknown) mode.system = SystemOfCodes(family, record);
    if (mode.system == DeliverySystem::DvbS) mode.modulation = Modulation::Qpsk;
    return mode;
}

}  // namespace veltra
