// SPDX-License-Identifier: MIT
#include "export/FecTables.h"

#include <cstdint>
#include <span>

#include "scan/Naming.h"

namespace veltra {
namespace {

struct CodeFec {
    std::uint32_t code;
    const char* fec;
};

// Combined group, by modcod code; codes not listed are "NULL".
constexpr CodeFec kCombined[] = {
    {0, ""},    {4, "1"},   {5, "3"},   {6, "2"},   {7, "3"},   {8, "4"},   {9, "5"},
    {10, "8"},  {11, "9"},  {12, "3"},  {13, "2"},  {14, "3"},  {15, "5"},  {16, "8"},
    {17, "9"},  {39, ""},   {40, "DTV ,FEC 1/2"},   {41, "DTV ,FEC 2/3"},   {44, "DTV ,FEC 6/7"},
    {45, ""},   {46, "1"},  {47, "2"},  {48, "3"},  {49, "5"},  {50, "7"},
};

// DVB-S2 MODCOD number to the numerator of its rate (0 is the dummy frame, 29 unknown); the
// basic group uses the first 18 entries.
constexpr const char* kModcod[] = {
    "",  "1", "1", "2", "1", "3", "2", "3", "4", "5", "8", "9", "3", "2", "3",
    "5", "8", "9", "2", "3", "4", "5", "8", "9", "3", "4", "5", "8", "9", "",
};
constexpr std::size_t kBasicModcodCount = 18;

// DVB-S FEC codes: the basic group counts 1/2 as 1, the extended group as 0.
constexpr const char* kBasicDvbs[] = {"", "1", "2", "3", "4", "5", "6", "7"};
constexpr const char* kExtendedDvbs[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

// Later extended-group families whose codes the XML list never learnt to map.
constexpr int kUnmappedFamilies[] = {63, 64};

constexpr std::uint32_t kBasicSystemDvbs = 1;
constexpr std::uint32_t kBasicSystemDvbs2 = 3;
constexpr std::uint32_t kExtendedSystemDvbs2 = 1;

std::string Lookup(std::span<const char* const> table, std::uint32_t code) {
    return code < table.size() ? table[code] : "";
}

std::string CombinedFec(std::uint32_t modcod) {
    for (const CodeFec& entry : kCombined) {
        if (entry.code == modcod) return entry.fec;
    }
    return "NULL";
}

std::string BasicFec(const TransponderRecord& r) {
    if (r.system == kBasicSystemDvbs) return Lookup(kBasicDvbs, r.dvbsFec);
    if (r.system == kBasicSystemDvbs2) {
        return Lookup(std::span(kModcod).first(kBasicModcodCount), r.modcod);
    }
    return "";
}

std::string ExtendedFec(const TransponderRecord& r) {
    if (r.system == kExtendedSystemDvbs2) return Lookup(kModcod, r.modcod);
    return Lookup(kExtendedDvbs, r.dvbsFec);
}

}  // namespace

std::string FecInnerText(int family, const TransponderRecord& record) {
    for (const int unmapped : kUnmappedFamilies) {
        if (family == unmapped) return "";
    }
    switch (GroupOfFamily(family)) {
        case NamingGroup::Combined:
            return CombinedFec(record.modcod);
        case NamingGroup::Extended:
            return ExtendedFec(record);
        case NamingGroup::Basic:
            return BasicFec(record);
        case NamingGroup::None:
            break;
    }
    return "";
}

}  // namespace veltra
