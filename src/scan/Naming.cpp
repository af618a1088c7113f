// SPDX-License-Identifier: MIT
#include "scan/Naming.h"

#include <array>
#include <span>

namespace veltra {
namespace {

struct FamilyRange {
    int first;
    int last;
    NamingGroup group;
};

constexpr FamilyRange kFamilyGroups[] = {
    {8, 9, NamingGroup::Combined},   {27, 27, NamingGroup::Combined},
    {10, 10, NamingGroup::Extended}, {19, 19, NamingGroup::Extended},
    {25, 25, NamingGroup::Extended}, {28, 29, NamingGroup::Extended},
    {40, 42, NamingGroup::Extended}, {44, 53, NamingGroup::Extended},
    {63, 64, NamingGroup::Extended}, {20, 22, NamingGroup::Basic},
    {26, 26, NamingGroup::Basic},    {30, 39, NamingGroup::Basic},
    {54, 62, NamingGroup::Basic},
};

struct CodeText {
    std::uint32_t code;
    const char* text;
};

// Codes not listed give "NULL".
constexpr CodeText kCombined[] = {
    {0, "DVBS2-UNKNOW"},         {4, "DVBS2-QPSK ,FEC 1/2"},  {5, "DVBS2-QPSK ,FEC 3/5"},
    {6, "DVBS2-QPSK ,FEC 2/3"},  {7, "DVBS2-QPSK ,FEC 3/4"},  {8, "DVBS2-QPSK ,FEC 4/5"},
    {9, "DVBS2-QPSK ,FEC 5/6"},  {10, "DVBS2-QPSK ,FEC 8/9"}, {11, "DVBS2-QPSK ,FEC 9/10"},
    {12, "DVBS2-8PSK ,FEC 3/5"}, {13, "DVBS2-8PSK ,FEC 2/3"}, {14, "DVBS2-8PSK ,FEC 3/4"},
    {15, "DVBS2-8PSK ,FEC 5/6"}, {16, "DVBS2-8PSK ,FEC 8/9"}, {17, "DVBS2-8PSK ,FEC 9/10"},
    {39, "DTV-UNKNOW"},          {40, "DTV ,FEC 1/2"},        {41, "DTV ,FEC 2/3"},
    {44, "DTV ,FEC 6/7"},        {45, "DVBS1-UNKNOW"},        {46, "DVBS1-QPSK ,FEC 1/2"},
    {47, "DVBS1-QPSK ,FEC 2/3"}, {48, "DVBS1-QPSK ,FEC 3/4"}, {49, "DVBS1-QPSK ,FEC 5/6"},
    {50, "DVBS1-QPSK ,FEC 7/8"},
};

// Indexed by the DVB-S2 MODCOD number.
constexpr const char* kExtendedModcod[] = {
    "FE_SAT_DUMMY_PLF",       "DVBS2-QPSK ,FEC 1/4",    "DVBS2-QPSK ,FEC 1/3",
    "DVBS2-QPSK ,FEC 2/5",    "DVBS2-QPSK ,FEC 1/2",    "DVBS2-QPSK ,FEC 3/5",
    "DVBS2-QPSK ,FEC 2/3",    "DVBS2-QPSK ,FEC 3/4",    "DVBS2-QPSK ,FEC 4/5",
    "DVBS2-QPSK ,FEC 5/6",    "DVBS2-QPSK ,FEC 8/9",    "DVBS2-QPSK ,FEC 9/10",
    "DVBS2-8PSK ,FEC 3/5",    "DVBS2-8PSK ,FEC 2/3",    "DVBS2-8PSK ,FEC 3/4",
    "DVBS2-8PSK ,FEC 5/6",    "DVBS2-8PSK ,FEC 8/9",    "DVBS2-8PSK ,FEC 9/10",
    "DVBS2-16APSK ,FEC 2/3",  "DVBS2-16APSK ,FEC 3/4",  "DVBS2-16APSK ,FEC 4/5",
    "DVBS2-16APSK ,FEC 5/6",  "DVBS2-16APSK ,FEC 8/9",  "DVBS2-16APSK ,FEC 9/10",
    "DVBS2-32APSK ,FEC 3/4",  "DVBS2-32APSK ,FEC 4/5",  "DVBS2-32APSK ,FEC 5/6",
    "DVBS2-32APSK ,FEC 8/9",  "DVBS2-32APSK ,FEC 9/10", "UNKNOW",
};

// DVB-S FEC counted from 0 (extended group).
constexpr const char* kExtendedDvbs[] = {
    "DVBS1-QPSK ,FEC 1/2", "DVBS1-QPSK ,FEC 2/3", "DVBS1-QPSK ,FEC 3/4",
    "DVBS1-QPSK ,FEC 4/5", "DVBS1-QPSK ,FEC 5/6", "DVBS1-QPSK ,FEC 6/7",
    "DVBS1-QPSK ,FEC 7/8", "DVBS1-QPSK ,FEC 8/9", "UNKNOW",
};

// DVB-S FEC counted from 1 (basic group); note the spelling of the unknown text.
constexpr const char* kBasicDvbs[] = {
    "DVBS1-QPSK,UNKNOW",   "DVBS1-QPSK ,FEC 1/2", "DVBS1-QPSK ,FEC 2/3",
    "DVBS1-QPSK ,FEC 3/4", "DVBS1-QPSK ,FEC 4/5", "DVBS1-QPSK ,FEC 5/6",
    "DVBS1-QPSK ,FEC 6/7", "DVBS1-QPSK ,FEC 7/8",
};

constexpr std::uint32_t kBasicLastModcod = 17;
constexpr const char* kNull = "NULL";

std::string Lookup(std::span<const char* const> table, std::uint32_t code) {
    return code < table.size() ? table[code] : kNull;
}

}  // namespace

NamingGroup GroupOfFamily(int family) {
    for (const FamilyRange& range : kFamilyGroups) {
        if (family >= range.first && family <= range.last) return range.group;
    }
    return NamingGroup::None;
}

std::string FrequencyText(std::int32_t frequencyKHz) {
    return std::to_string(static_cast<std::uint32_t>(frequencyKHz) / 1000u);
}

std::string SymbolRateText(std::uint32_t symbolRate) {
    return std::to_string(symbolRate > 100000u ? symbolRate / 1000u : symbolRate);
}

std::string PolarisationText(int polarisation) {
    if (polarisation == 0) return "V";
    if (polarisation == 1) return "H";
    return "";
}

std::string ModeTextCombined(std::uint32_t modcod) {
    for (const CodeText& entry : kCombined) {
        if (entry.code == modcod) return entry.text;
    }
    return kNull;
}

std::string ModeTextExtended(std::uint32_t system, std::uint32_t modcod, std::uint32_t dvbsFec) {
    if (system == 1) return Lookup(kExtendedModcod, modcod);
    return Lookup(kExtendedDvbs, dvbsFec);
}

std::string ModeTextBasic(std::uint32_t system, std::uint32_t modcod, std::uint32_t dvbsFec) {
    if (system == 1) return Lookup(kBasicDvbs, dvbsFec);
    if (system != 3) return "";
    if (modcod == 0) return "DVBS2-QPSK,UNKNOW";
    return modcod <= kBasicLastModcod ? kExtendedModcod[modcod] : kNull;
}

std::string ModeText(int family, const TransponderRecord& record) {
    switch (GroupOfFamily(family)) {
        case NamingGroup::Combined:
            return ModeTextCombined(record.modcod);
        case NamingGroup::Extended:
            return ModeTextExtended(record.system, record.modcod, record.dvbsFec);
        case NamingGroup::Basic:
            return ModeTextBasic(record.system, record.modcod, record.dvbsFec);
        case NamingGroup::None:
            break;
    }
    return "";
}

}  // namespace veltra
