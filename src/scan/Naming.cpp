// SPDX-License-Identifier: MIT
#include "scan/Naming.h"

#include <span>

namespace veltra {
namespace {

struct FamilyRange {
    int first;
    int last;
    NamingGroup group;
};

// The table is searched front to back and the first range holding the family wins. The ranges do
// not overlap, so their order does not change the result. Families in no range, such as 0 or 43,
// get NamingGroup::None.
constexpr FamilyRange kFamilyGroups[] = {
    {8, 9, NamingGroup::Combined},   {27, 27, NamingGroup::Combined},
    {10, 10, NamingGroup::Extended}, {19, 19, NamingGroup::Extended},
    {25, 25, NamingGroup::Extended}, {28, 29, NamingGroup::Extended},
    {40, 42, NamingGroup::Extended}, {44, 53, NamingGroup::Extended},
    {63, 64, NamingGroup::Extended}, {20, 22, NamingGroup::Basic},
    {26, 26, NamingGroup::Basic},    {30, 39, NamingGroup::Basic},
    {54, 62, NamingGroup::Basic},
};

using S = DeliverySystem;
using M = Modulation;
using R = CodeRate;

// What a name says of a carrier: a DVB-S carrier is always QPSK.
constexpr CarrierMode S2(M modulation = M::Unknown, R rate = R::Unknown) {
    // With its defaults, S2() is a DVB-S2 mode whose modulation and rate are unknown. It is used
    // where a table knows the system but nothing more.
    return {S::DvbS2, modulation, rate};
}
constexpr CarrierMode S1(R rate = R::Unknown) { return {S::DvbS, M::Qpsk, rate}; }

// Pairs a sparse driver code with its name. The combined table is searched by value rather than
// indexed, because its codes jump from 17 to 39.
struct CodeName {
    std::uint32_t code;
    ModeName name;
};

// Codes not listed give "NULL". "DTV" names the legacy carriers: QPSK with DVB-S codes.
constexpr CodeName kCombined[] = {
    {0, {"DVBS2-UNKNOW", S2()}},
    {4, {"DVBS2-QPSK ,FEC 1/2", S2(M::Qpsk, R::R1_2)}},
    {5, {"DVBS2-QPSK ,FEC 3/5", S2(M::Qpsk, R::R3_5)}},
    {6, {"DVBS2-QPSK ,FEC 2/3", S2(M::Qpsk, R::R2_3)}},
    {7, {"DVBS2-QPSK ,FEC 3/4", S2(M::Qpsk, R::R3_4)}},
    {8, {"DVBS2-QPSK ,FEC 4/5", S2(M::Qpsk, R::R4_5)}},
    {9, {"DVBS2-QPSK ,FEC 5/6", S2(M::Qpsk, R::R5_6)}},
    {10, {"DVBS2-QPSK ,FEC 8/9", S2(M::Qpsk, R::R8_9)}},
    {11, {"DVBS2-QPSK ,FEC 9/10", S2(M::Qpsk, R::R9_10)}},
    {12, {"DVBS2-8PSK ,FEC 3/5", S2(M::Psk8, R::R3_5)}},
    {13, {"DVBS2-8PSK ,FEC 2/3", S2(M::Psk8, R::R2_3)}},
    {14, {"DVBS2-8PSK ,FEC 3/4", S2(M::Psk8, R::R3_4)}},
    {15, {"DVBS2-8PSK ,FEC 5/6", S2(M::Psk8, R::R5_6)}},
    {16, {"DVBS2-8PSK ,FEC 8/9", S2(M::Psk8, R::R8_9)}},
    {17, {"DVBS2-8PSK ,FEC 9/10", S2(M::Psk8, R::R9_10)}},
    {39, {"DTV-UNKNOW", S1()}},
    {40, {"DTV ,FEC 1/2", S1(R::R1_2)}},
    {41, {"DTV ,FEC 2/3", S1(R::R2_3)}},
    {44, {"DTV ,FEC 6/7", S1(R::R6_7)}},
    {45, {"DVBS1-UNKNOW", S1()}},
    {46, {"DVBS1-QPSK ,FEC 1/2", S1(R::R1_2)}},
    {47, {"DVBS1-QPSK ,FEC 2/3", S1(R::R2_3)}},
    {48, {"DVBS1-QPSK ,FEC 3/4", S1(R::R3_4)}},
    {49, {"DVBS1-QPSK ,FEC 5/6", S1(R::R5_6)}},
    {50, {"DVBS1-QPSK ,FEC 7/8", S1(R::R7_8)}},
};

// Indexed by the DVB-S2 MODCOD number. The names without a modulation (the dummy frame, the
// unknown one) still come only with the DVB-S2 system code.
constexpr ModeName kExtendedModcod[] = {
    {"FE_SAT_DUMMY_PLF", S2()},
    {"DVBS2-QPSK ,FEC 1/4", S2(M::Qpsk, R::R1_4)},
    {"DVBS2-QPSK ,FEC 1/3", S2(M::Qpsk, R::R1_3)},
    {"DVBS2-QPSK ,FEC 2/5", S2(M::Qpsk, R::R2_5)},
    {"DVBS2-QPSK ,FEC 1/2", S2(M::Qpsk, R::R1_2)},
    {"DVBS2-QPSK ,FEC 3/5", S2(M::Qpsk, R::R3_5)},
    {"DVBS2-QPSK ,FEC 2/3", S2(M::Qpsk, R::R2_3)},
    {"DVBS2-QPSK ,FEC 3/4", S2(M::Qpsk, R::R3_4)},
    {"DVBS2-QPSK ,FEC 4/5", S2(M::Qpsk, R::R4_5)},
    {"DVBS2-QPSK ,FEC 5/6", S2(M::Qpsk, R::R5_6)},
    {"DVBS2-QPSK ,FEC 8/9", S2(M::Qpsk, R::R8_9)},
    {"DVBS2-QPSK ,FEC 9/10", S2(M::Qpsk, R::R9_10)},
    {"DVBS2-8PSK ,FEC 3/5", S2(M::Psk8, R::R3_5)},
    {"DVBS2-8PSK ,FEC 2/3", S2(M::Psk8, R::R2_3)},
    {"DVBS2-8PSK ,FEC 3/4", S2(M::Psk8, R::R3_4)},
    {"DVBS2-8PSK ,FEC 5/6", S2(M::Psk8, R::R5_6)},
    {"DVBS2-8PSK ,FEC 8/9", S2(M::Psk8, R::R8_9)},
    {"DVBS2-8PSK ,FEC 9/10", S2(M::Psk8, R::R9_10)},
    {"DVBS2-16APSK ,FEC 2/3", S2(M::Apsk16, R::R2_3)},
    {"DVBS2-16APSK ,FEC 3/4", S2(M::Apsk16, R::R3_4)},
    {"DVBS2-16APSK ,FEC 4/5", S2(M::Apsk16, R::R4_5)},
    {"DVBS2-16APSK ,FEC 5/6", S2(M::Apsk16, R::R5_6)},
    {"DVBS2-16APSK ,FEC 8/9", S2(M::Apsk16, R::R8_9)},
    {"DVBS2-16APSK ,FEC 9/10", S2(M::Apsk16, R::R9_10)},
    {"DVBS2-32APSK ,FEC 3/4", S2(M::Apsk32, R::R3_4)},
    {"DVBS2-32APSK ,FEC 4/5", S2(M::Apsk32, R::R4_5)},
    {"DVBS2-32APSK ,FEC 5/6", S2(M::Apsk32, R::R5_6)},
    {"DVBS2-32APSK ,FEC 8/9", S2(M::Apsk32, R::R8_9)},
    {"DVBS2-32APSK ,FEC 9/10", S2(M::Apsk32, R::R9_10)},
    {"UNKNOW", S2()},
};

// DVB-S FEC counted from 0 (extended group).
constexpr ModeName kExtendedDvbs[] = {
    {"DVBS1-QPSK ,FEC 1/2", S1(R::R1_2)}, {"DVBS1-QPSK ,FEC 2/3", S1(R::R2_3)},
    {"DVBS1-QPSK ,FEC 3/4", S1(R::R3_4)}, {"DVBS1-QPSK ,FEC 4/5", S1(R::R4_5)},
    {"DVBS1-QPSK ,FEC 5/6", S1(R::R5_6)}, {"DVBS1-QPSK ,FEC 6/7", S1(R::R6_7)},
    {"DVBS1-QPSK ,FEC 7/8", S1(R::R7_8)}, {"DVBS1-QPSK ,FEC 8/9", S1(R::R8_9)},
    {"UNKNOW", S1()},
};

// DVB-S FEC counted from 1 (basic group); note the spelling of the unknown text.
constexpr ModeName kBasicDvbs[] = {
    {"DVBS1-QPSK,UNKNOW", S1()},          {"DVBS1-QPSK ,FEC 1/2", S1(R::R1_2)},
    {"DVBS1-QPSK ,FEC 2/3", S1(R::R2_3)}, {"DVBS1-QPSK ,FEC 3/4", S1(R::R3_4)},
    {"DVBS1-QPSK ,FEC 4/5", S1(R::R4_5)}, {"DVBS1-QPSK ,FEC 5/6", S1(R::R5_6)},
    {"DVBS1-QPSK ,FEC 6/7", S1(R::R6_7)}, {"DVBS1-QPSK ,FEC 7/8", S1(R::R7_8)},
};

// Basic-group DVB-S2 codes 1..17 reuse the extended MODCOD names up to 8PSK 9/10. Codes 18 and
// above, the APSK ones included, give NULL.
constexpr std::uint32_t kBasicLastModcod = 17;
// Unlike entry 0 of the extended table, which has no modulation, the basic group's MODCOD 0 is
// named as QPSK.
constexpr ModeName kBasicS2Unknown{"DVBS2-QPSK,UNKNOW", S2(M::Qpsk)};
// A code the tables do not name is "NULL"; the system code, where the group has one, still
// tells the system.
constexpr const char* kNull = "NULL";
// Empty text and a default mode. This is what a family without a table, or a basic record with no
// usable system code, yields.
constexpr ModeName kNone{"", {}};

// Indexes the table directly. A code at or past its size gives NULL with the caller's fallback
// mode, so the system is still known. For example, extended modcod 29 is "UNKNOW" and 30 is NULL
// with DVB-S2.
ModeName Lookup(std::span<const ModeName> table, std::uint32_t code, CarrierMode unnamed) {
    return code < table.size() ? table[code] : ModeName{kNull, unnamed};
}

// Linear search over the sparse codes. An unlisted code, such as 1 to 3, gives NULL with an empty
// mode, since in this group the code alone carries the system.
ModeName ModeNameCombined(std::uint32_t modcod) {
    for (const CodeName& entry : kCombined) {
        if (entry.code == modcod) return entry.name;
    }
    return {kNull, {}};
}

ModeName ModeNameExtended(std::uint32_t system, std::uint32_t modcod, std::uint32_t dvbsFec) {
    // In the extended group, system 1 means DVB-S2 and selects by MODCOD. Any other system value
    // reads the zero-based DVB-S FEC instead.
    if (system == 1) return Lookup(kExtendedModcod, modcod, S2());
    return Lookup(kExtendedDvbs, dvbsFec, S1());
}

ModeName ModeNameBasic(std::uint32_t system, std::uint32_t modcod, std::uint32_t dvbsFec) {
    // The basic group numbers systems differently. 1 is DVB-S with a one-based FEC, where FEC 0 is
    // the unknown entry and 8 or more gives NULL. 3 is DVB-S2, and any other value gives the empty
    // name.
    if (system == 1) return Lookup(kBasicDvbs, dvbsFec, S1());
    if (system != 3) return kNone;
    if (modcod == 0) return kBasicS2Unknown;
    return modcod <= kBasicLastModcod ? kExtendedModcod[modcod] : ModeName{kNull, S2()};
}

}  // namespace

NamingGroup GroupOfFamily(int family) {
    for (const FamilyRange& range : kFamilyGroups) {
        if (family >= range.first && family <= range.last) return range.group;
    }
    return NamingGroup::None;
}

std::string FrequencyText(std::int32_t frequencyKHz) {
    // The value becomes unsigned before dividing, so whole MHz are truncated: 10,950,999 kHz reads
    // "10950". A wrapped negative value prints as its large unsigned counterpart.
    return std::to_string(static_cast<std::uint32_t>(frequencyKHz) / 1000u);
}

std::string SymbolRateText(std::uint32_t symbolRate) {
    // Values above 100000 are taken as S/s and shown in kS/s; smaller ones are taken as kS/s
    // already. So 27,500,000 and 27500 both read "27500", and exactly 100000 is left as it is.
    return std::to_string(symbolRate > 100000u ? symbolRate / 1000u : symbolRate);
}

std::string PolarisationText(int polarisation) {
    // Uses the pass's combo index, 0 for V and 1 for H. Other values give an empty text, and
    // circular carriers get no letters of their own here.
    if (polarisation == 0) return "V";
    if (polarisation == 1) return "H";
    return "";
}

ModeName ModeNameOf(int family, const TransponderRecord& record) {
    // The family's group picks the table and the record fields it reads. The combined group reads
    // only modcod; the others also read system and dvbsFec.
    switch (GroupOfFamily(family)) {
        case NamingGroup::Combined:
            return ModeNameCombined(record.modcod);
        case NamingGroup::Extended:
            return ModeNameExtended(record.system, record.modcod, record.dvbsFec);
        case NamingGroup::Basic:
            return ModeNameBasic(record.system, record.modcod, record.dvbsFec);
        case NamingGroup::None:
            break;
    }
    return kNone;
}

std::string ModeText(int family, const TransponderRecord& record) {
    // Only the text is kept and the decoded mode is dropped; kNone's empty text gives an empty
    // string.
    return ModeNameOf(family, record).text;
}

}  // namespace veltra
