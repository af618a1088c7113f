// SPDX-License-Identifier: MIT
#include "tuner/TunerFamily.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scan/Naming.h"

namespace veltra {
namespace {

TEST(TunerFamilyTable, HasTheFixedKindsAndCodesInOrder) {
    const std::vector<int> expectedCodes{
        19, 22, 25, 9,  8,  10, 40, 17, 18, 20, 21, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
        39, 41, 42, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 41, 42};
    const auto table = TunerModelTable();
    ASSERT_EQ(table.size(), 48u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].family, expectedCodes[i]) << "entry " << i + 1;
        EXPECT_EQ(table[i].kind, i < 5 ? MatchKind::Fragment : MatchKind::FullName) << i + 1;
    }
}

// Each model's own name must reach its own code: a pattern that another, later pattern
// contains would be shadowed and that tuner never recognised.
TEST(TunerFamilyTable, EveryModelIsReachableByItsOwnName) {
    for (const TunerModel& model : TunerModelTable()) {
        const std::string name = model.kind == MatchKind::Fragment
                                     ? "Veltra " + std::string(model.pattern) + " USB Box"
                                     : std::string(model.pattern);
        EXPECT_EQ(GetTunerFamily(name), model.family) << name;
        EXPECT_EQ(model.pattern.rfind("Veltra ", 0) == 0, model.kind == MatchKind::FullName);
    }
}

TEST(TunerFamilyTable, EveryCodeButTheTwoOfOneCardBelongsToANamingGroup) {
    std::set<int> groupless;
    for (const TunerModel& model : TunerModelTable()) {
        if (GroupOfFamily(model.family) == NamingGroup::None) groupless.insert(model.family);
    }
    EXPECT_EQ(groupless, (std::set<int>{17, 18}));
}

TEST(GetTunerFamily, LinuxFrontendsReadInTheExtendedGroup) {
    EXPECT_EQ(GroupOfFamily(GetTunerFamily("Fake (adapter 0, frontend 0)")), NamingGroup::Extended);
}

TEST(GetTunerFamily, MatchesByTheRulesOfKindAndOrder) {
    struct Case {
        const char* name;
        int family;
    };
    const Case cases[] = {
        {"", 0},
        {"Zelvor PCIe Satellite Receiver", 0},
        {"veltra orbiter dvb-s2 tuner", 0},             // full names keep their letter case
        {"VELTRA 3200 DVB-S2 TUNER A", 0},
        {"VELTRA 3200 DVB-S2 TUNER A (6450)", 8},       // ...but fragments still match
        {"Veltra 6440 and Veltra 2330 DVB-S/S2 Tuner", 26},  // a full name outranks a fragment
        {"Veltra 2100 DVB-S2 Tuner", 10},
        {"Veltra 2100R DVB-S2 Tuner", 40},
        {"Veltra 2100 DVB-S2 Tuner B", 10},              // no suffix in the entry: any suffix
        {"PCIe Veltra Orbiter DVB-S2 Tuner (rev. 2)", 27},  // text around the pattern
        {"Veltra 2200 DVB-S2 Tuner A", 17},
        {"Veltra 2200 DVB-S2 Tuner B", 18},
        {"Veltra 3240 DVB-S2/T2 Tuner B", 42},
        {"Veltra 4240 DVB-S2/C Tuner 1", 42},            // another card, the same codes
        {"Veltra 4220 DVB-S2X Tuner B", 0},              // only its tuner A is known
        // Linux frontends, whatever model number their driver's name carries
        {"STV0910 Multistandard (adapter 0, frontend 1)", 63},
        {"Veltra 6450 Demod (adapter 12, frontend 0)", 63},
    };
    for (const Case& c : cases) EXPECT_EQ(GetTunerFamily(c.name), c.family) << c.name;
}

}  // namespace
}  // namespace veltra
