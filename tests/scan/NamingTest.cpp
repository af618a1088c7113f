// SPDX-License-Identifier: MIT
#include "scan/Naming.h"

#include "scan/Lnb.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

// The direction is the LNB type's, as the range conversion has it, never the oscillator's value.
TEST(Naming, DownlinkFrequencyAddsForKuTypesAndSubtractsForCBand) {
    // The IF comes in kHz and the oscillator in MHz; the result is in kHz.
    struct Case {
        const char* what;
        int lnbType;
        std::int32_t lofMHz;
        std::uint32_t ifKHz;
        std::int32_t downlinkKHz;
    };
    // Worked numbers: 9750000 + 1200000 = 10950000. With 9000 MHz the Ku types still add, 9000000
    // + 1734000 = 10734000. C band still subtracts with an 11000 MHz oscillator, 11000000 −
    // 1200000 = 9800000.
    const Case cases[] = {
        {"universal", kLnbUniversal, 9750, 1200000, 10950000},
        {"universal below 9750", kLnbUniversal, 9000, 1734000, 10734000},
        {"circular below 9750", kLnbCircular, 9000, 1734000, 10734000},
        {"C band", kLnbCBand, 5150, 1200000, 3950000},
        {"C band above 9750", kLnbCBand, 11000, 1200000, 9800000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownlinkFrequencyKHz(c.lnbType, c.lofMHz, c.ifKHz), c.downlinkKHz) << c.what;
    }
    // FrequencyText drops the leftover kHz rather than rounding, so 10950999 kHz shows as 10950.
    EXPECT_EQ(FrequencyText(DownlinkFrequencyKHz(kLnbUniversal, 9750, 1200999)), "10950");
}

TEST(Naming, SymbolRateTextAcceptsBothUnits) {
    // Values up to 100000 are shown as they are. Larger ones are taken as sps and divided by 1000
    // with truncation, so 100001 shows as 100.
    EXPECT_EQ(SymbolRateText(27500), "27500");
    EXPECT_EQ(SymbolRateText(27500000), "27500");
    EXPECT_EQ(SymbolRateText(100000), "100000");
    EXPECT_EQ(SymbolRateText(100001), "100");
    EXPECT_EQ(SymbolRateText(0), "0");
    // Only 0 and 1 have letters; any other polarisation gives an empty text.
    EXPECT_EQ(PolarisationText(0), "V");
    EXPECT_EQ(PolarisationText(1), "H");
    EXPECT_EQ(PolarisationText(2), "");
}

TEST(Naming, FamiliesFallIntoTheirGroups) {
    struct Case {
        int family;
        NamingGroup group;
    };
    // Families 0, 17, 18 and 43 belong to no group, even though numbers on both sides of them do.
    for (const Case c : {Case{8, NamingGroup::Combined}, Case{9, NamingGroup::Combined},
                         Case{27, NamingGroup::Combined}, Case{10, NamingGroup::Extended},
                         Case{44, NamingGroup::Extended}, Case{53, NamingGroup::Extended},
                         Case{64, NamingGroup::Extended}, Case{22, NamingGroup::Basic},
                         Case{30, NamingGroup::Basic}, Case{62, NamingGroup::Basic},
                         Case{0, NamingGroup::None}, Case{17, NamingGroup::None},
                         Case{18, NamingGroup::None}, Case{43, NamingGroup::None}}) {
        EXPECT_EQ(GroupOfFamily(c.family), c.group) << c.family;
    }
}

struct ModeCase {
    int family;
    TransponderRecord record;
    const char* text;
};

TEST(Naming, ModeTextPerGroup) {
    // Builds a record with zero offset and symbol rate; the cases vary only the three code fields.
    auto rec = [](std::uint32_t modcod, std::uint32_t system, std::uint32_t fec) {
        return TransponderRecord{0, 0, modcod, system, fec};
    };
    // Combined families name out-of-table modcods NULL, up to 0xFFFFFFFF. The extended family
    // reads the modcod only under system 1, names modcod 0 there as the dummy frame, and otherwise
    // uses the FEC field. The basic family reads the FEC under system 1 and the modcod under
    // system 3, and its UNKNOW texts have no space before the comma. Other systems, and families
    // with no group, give an empty text.
    const ModeCase cases[] = {
        {8, rec(0, 0, 0), "DVBS2-UNKNOW"},
        {8, rec(3, 0, 0), "NULL"},
        {9, rec(14, 0, 0), "DVBS2-8PSK ,FEC 3/4"},
        {27, rec(44, 0, 0), "DTV ,FEC 6/7"},
        {27, rec(48, 0, 0), "DVBS1-QPSK ,FEC 3/4"},
        {27, rec(50, 0, 0), "DVBS1-QPSK ,FEC 7/8"},
        {27, rec(51, 0, 0), "NULL"},
        {27, rec(0xFFFFFFFF, 0, 0), "NULL"},
        {10, rec(0, 1, 0), "FE_SAT_DUMMY_PLF"},
        {10, rec(28, 1, 0), "DVBS2-32APSK ,FEC 9/10"},
        {10, rec(29, 1, 0), "UNKNOW"},
        {10, rec(30, 1, 0), "NULL"},
        {10, rec(13, 0, 2), "DVBS1-QPSK ,FEC 3/4"},  // modcod ignored unless system 1
        {10, rec(0, 7, 8), "UNKNOW"},
        {10, rec(0, 0, 9), "NULL"},
        {20, rec(0, 1, 0), "DVBS1-QPSK,UNKNOW"},
        {20, rec(0, 1, 3), "DVBS1-QPSK ,FEC 3/4"},
        {20, rec(0, 1, 8), "NULL"},
        {20, rec(0, 3, 0), "DVBS2-QPSK,UNKNOW"},
        {20, rec(13, 3, 0), "DVBS2-8PSK ,FEC 2/3"},
        {20, rec(17, 3, 0), "DVBS2-8PSK ,FEC 9/10"},
        {20, rec(18, 3, 0), "NULL"},
        {20, rec(5, 2, 5), ""},
        {17, rec(14, 1, 2), ""},
        {0, rec(14, 1, 2), ""},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(ModeText(c.family, c.record), c.text)
            << "family " << c.family << " modcod " << c.record.modcod << " system "
            << c.record.system << " fec " << c.record.dvbsFec;
    }
}

}  // namespace
}  // namespace veltra
