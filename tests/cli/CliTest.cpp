#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "cli/CliRun.h"
#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

// Two satellites; the scan looks at the one at 19.2E: three carriers in range, one outside.
constexpr const char* kSatellites = R"(<?xml version="1.0"?>
<satellites>
  <sat name="Other" flags="1" position="130">
    <transponder frequency="11000000" symbol_rate="27500000" polarization="1" fec_inner="3" system="0" modulation="1"/>
  </sat>
  <sat name="Mine" flags="1" position="192">
    <transponder frequency="10744000" symbol_rate="22000000" polarization="0" fec_inner="4" system="0" modulation="1"/>
    <transponder frequency="11362000" symbol_rate="22000000" polarization="1" fec_inner="2" system="1" modulation="2"/>
    <transponder frequency="12188000" symbol_rate="27500000" polarization="0" fec_inner="3" system="1" modulation="2"/>
    <transponder frequency="12700000" symbol_rate="30000000" polarization="1" fec_inner="3" system="0" modulation="1"/>
  </sat>
</satellites>
)";

TEST(CommandLine, ScansBothPolarisationsAndBandsAndWritesTheSatellitesDocument) {
    TempDir dir;
    std::ofstream(dir.Path() / "sats.xml") << kSatellites;
    const auto out = dir.Path() / "result.xml";
    const Outcome r = RunCli(dir, "--sim-satellites " + (dir.Path() / "sats.xml").string() +
                                      " --sim-position 192 --sim-exact --lower 10700 --upper 12600"
                                      " --pol all --band ALL --format xml --output " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The file's polarization 0 is horizontal; the tool writes its own pass index (0 = V).
    EXPECT_NE(r.out.find("10744  22000  H  DVBS1-QPSK ,FEC 5/6"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("11362  22000  V  DVBS2-8PSK ,FEC 2/3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("12188  27500  H  DVBS2-8PSK ,FEC 3/4"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("channel number is 3"), std::string::npos) << r.err;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(out.c_str()));
    std::vector<std::string> carriers;
    for (const auto& t : document.select_nodes("/satellites/sat/transponder")) {
        carriers.push_back(std::string(t.node().attribute("frequency").value()) + "/" +
                           t.node().attribute("symbol_rate").value() + "/" +
                           t.node().attribute("polarization").value());
    }
    // In pass order: low band V, low band H, high band V (none), high band H.
    EXPECT_EQ(carriers, (std::vector<std::string>{"11362000/22000000/0", "10744000/22000000/1",
                                                  "12188000/27500000/1"}));
}

TEST(CommandLine, ReportsEachKindOfFailureByItsExitCode) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"--lower 9000 --output x.ini", 2, "This Freqlow value is not within the scope\n"},
        {"--pol X", 2, "--pol"},
        {"--sim-fail-poll 2 -q", 3, "Get KSPROPERTY_BDA_BLIND_SCAN error\n"},
        {"--device 7", 3, "This card is not support Blindscan!\n"},
        {"-q --output /nonexistent-folder/x.ini", 4, "Create file error!\n"},
        {"--format xml-standard --position 19.2X --output x.xml", 2,
         "The position \"19.2X\" is no orbital position."},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Outcome r = RunCli(dir, c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    }
}

TEST(CommandLine, RejectedInputWritesNothing) {
    TempDir dir;
    const auto config = dir.Path() / "config.ini";
    std::ofstream(config) << "[Config]\nFreqlower=11000\nFrequpper=12000\n";
    const Outcome r = RunCli(dir, "--config " + config.string() + " --upper 13000 --output " +
                                      (dir.Path() / "x.ini").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.ini"));
    EXPECT_EQ(ReadFile(config), "[Config]\nFreqlower=11000\nFrequpper=12000\n");
}

TEST(CommandLine, ListsTheDevicesInWalkOrder) {
    TempDir dir;
    const Outcome r = RunCli(dir, "--list-devices");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("0\tVeltra Orbiter DVB-S2 Tuner\n1\tVeltra 3200 DVB-S2 Tuner A\n", 0), 0u)
        << r.out;
}

}  // namespace
}  // namespace veltra::test
