// SPDX-License-Identifier: MIT
#include "tuner/TunerFamily.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "scan/Naming.h"

namespace veltra {
namespace {

// Each model's own name must reach its own code: a pattern that another, later pattern
// contains would be shadowed and that tuner never recognised.
TEST(TunerFamilyTable, EveryModelIsReachableByItsOwnName) {
    for (const TunerModel& model : TunerModelTable()) {
        const std::string name = model.kind == MatchKind::Fragment
                                     ? "Veltra " + std::string(model.pattern) + " USB Box"
                                     : std::string(model.pattern);
        EXPECT_EQ(GetTunerFamily(name), model.family) << name;
    }
}

// Fragments are looked for in the lower-cased name, so one with a capital letter would never
// match; and they must come before every full name, which outranks them.
TEST(TunerFamilyTable, ModelNumbersComeFirstAndCanMatch) {
    bool fullNameSeen = false;
    for (const TunerModel& model : TunerModelTable()) {
        if (model.kind == MatchKind::FullName) {
            fullNameSeen = true;
            EXPECT_EQ(model.pattern.rfind("Veltra ", 0), 0u) << model.pattern;
            continue;
        }
        EXPECT_FALSE(fullNameSeen) << model.pattern << " comes after a full name";
        for (const char c : model.pattern) EXPECT_FALSE(c >= 'A' && c <= 'Z') << model.pattern;
    }
}

TEST(TunerFamilyTable, EveryCodeButTheTwoOfOneCardBelongsToANamingGroup) {
    std::set<int> groupless;
    for (const TunerModel& model : TunerModelTable()) {
        if (GroupOfFamily(model.family) == NamingGroup::None) groupless.insert(model.family);
    }
    EXPECT_EQ(groupless, (std::set<int>{17, 18}));
}

// A model number anywhere in the name decides the family, and with it the names the scan's
// rows are given.
TEST(GetTunerFamily, AModelNumberGivesItsFamilyAndNamingGroup) {
    struct Case {
        const char* name;
        int family;
        NamingGroup group;
    };
    const Case cases[] = {
        {"Veltra 6450 USB Box", 8, NamingGroup::Combined},
        {"USB6440", 9, NamingGroup::Combined},
        {"Receiver 6410 (rev. B)", 19, NamingGroup::Extended},
        {"6420", 22, NamingGroup::Basic},
        {"PCI 6430 card", 25, NamingGroup::Extended},
        {"Veltra 6460 USB Box", 0, NamingGroup::None},  // an unknown number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTunerFamily(c.name), c.family) << c.name;
        EXPECT_EQ(GroupOfFamily(GetTunerFamily(c.name)), c.group) << c.name;
    }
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
        {"6450 6410", 8},                                // the table's order decides, not the name's
        {"6410 6450", 8},
        {"Veltra 2100 DVB-S2 Tuner", 10},
        {"Veltra 2100R DVB-S2 Tuner", 40},
        {"Veltra 2100 DVB-S2 Tuner B", 10},              // no suffix in the entry: any suffix
        {"PCIe Veltra Orbiter DVB-S2 Tuner (rev. 2)", 27},  // text around the pattern
        {"Veltra 2200 DVB-S2 Tuner A", 17},
        {"Veltra 2200 DVB-S2 Tuner B", 18},
        {"Veltra 3240 DVB-S2/T2 Tuner B", 42},
        {"Veltra 4240 DVB-S2/C Tuner 1", 42},            // another card, the same codes
        {"Veltra 4220 DVB-S2X Tuner B", 0},              // only its tuner A is known
        {"Veltra  Orbiter DVB-S2 Tuner", 0},             // a full name is matched exactly
        {"\xC3\x84 6450 \xC3\x96", 8},                   // bytes past ASCII stay as they are
        {"Fake DVB-S/S2 Demodulator (adapter 0, frontend 0)", 0},  // a name says nothing of its platform
    };
    for (const Case& c : cases) EXPECT_EQ(GetTunerFamily(c.name), c.family) << c.name;
}

// A platform that knows a device's family says so with the device; the name is read only for
// the maker's drivers, which say nothing.
TEST(DeviceFamily, ThePlatformsWordOutranksTheName) {
    struct Case {
        const char* name;
        std::optional<int> given;
        int family;
    };
    const Case cases[] = {
        {"Veltra Orbiter DVB-S2 Tuner", std::nullopt, 27},
        {"Veltra Orbiter DVB-S2 Tuner (adapter 0, frontend 0)", 63, 63},
        {"Fake DVB-S/S2 Demodulator (adapter 0, frontend 0)", 63, 63},
        {"Veltra Orbiter DVB-S2 Tuner", 0, 0},  // "not supported" is a word too
    };
    for (const Case& c : cases) {
        const DeviceOrigin origin{DevicePlatform::LinuxFrontend, false, c.given};
        EXPECT_EQ(DeviceFamily(c.name, origin), c.family) << c.name;
    }
}

}  // namespace
}  // namespace veltra
