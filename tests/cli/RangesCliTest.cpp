// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "cli/CliRun.h"

namespace veltra::test {
namespace {

// One satellite with carriers below, inside, across and above the ranges the cases ask for.
// The file's polarization 0 is horizontal, 1 vertical.
constexpr const char* kSatellite = R"(<?xml version="1.0"?>
<satellites>
  <sat name="Ranges" flags="1" position="192">
    <transponder frequency="10750000" symbol_rate="22000000" polarization="0" fec_inner="3" system="0" modulation="1"/>
    <transponder frequency="11500000" symbol_rate="22000000" polarization="0" fec_inner="3" system="0" modulation="1"/>
    <transponder frequency="11600000" symbol_rate="22000000" polarization="1" fec_inner="3" system="0" modulation="1"/>
    <transponder frequency="11950000" symbol_rate="22000000" polarization="0" fec_inner="3" system="0" modulation="1"/>
    <transponder frequency="12200000" symbol_rate="22000000" polarization="1" fec_inner="3" system="0" modulation="1"/>
  </sat>
</satellites>
)";

// The frequency and polarisation of each printed row, in order.
std::vector<std::string> Rows(const std::string& out) {
    std::vector<std::string> rows;
    const std::regex row(R"(^(\d+) +\d+ +([VH]) )");
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) rows.push_back(m[1].str() + " " + m[2].str());
    }
    return rows;
}

std::string Sim(const TempDir& dir) {
    std::ofstream(dir.Path() / "sat.xml") << kSatellite;
    return "--sim-exact --sim-satellites " + (dir.Path() / "sat.xml").string() + " --pol all ";
}

struct SweepCase {
    const char* arguments;
    std::vector<std::string> rows;
    const char* said;  // a line on standard error, or nullptr
};

// Each band half sweeps its own part of the range: across the switch nothing between the two
// IF ranges of the old conversion is lost, a half the range does not reach is skipped with a
// line, and nothing beyond the range is listed.
TEST(RangesCommandLine, EachBandHalfSweepsItsOwnPartOfTheRange) {
    const SweepCase cases[] = {
        {"--lower 11000 --upper 12000 --band all", {"11500 H", "11600 V", "11950 H"}, nullptr},
        {"--lower 11000 --upper 12000 --band low", {"11500 H", "11600 V"},
         "Not swept: 11900 to 12000 MHz, which the low band does not reach.\n"},
        {"--lof1 9000 --lower 9950 --upper 10950 --band all", {"10750 H"},
         "The high band is skipped: its window (11550 to 12750 MHz) reaches no part of 9950 to "
         "10950 MHz.\n"},
        {"--lof1 9000 --switch 11700 --band all", {"10750 H", "11600 V", "11950 H", "12200 V"},
         "Not swept: 11150 to 11550 MHz, which neither band half reaches.\n"},
    };
    for (const SweepCase& c : cases) {
        TempDir dir;
        const Outcome r = RunCli(dir, Sim(dir) + c.arguments);
        EXPECT_EQ(r.exitCode, 0) << c.arguments << "\n" << r.err;
        std::vector<std::string> rows = Rows(r.out);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows) << c.arguments << "\n" << r.out;
        if (c.said) {
            EXPECT_NE(r.err.find(c.said), std::string::npos) << c.arguments << "\n" << r.err;
        }
    }
}

// Naming the default LNB type changes nothing: its oscillators stay as the options give them,
// also when settings are read (whose LNB type limits the typed oscillator fields).
TEST(RangesCommandLine, NamingTheDefaultLnbTypeChangesNothing) {
    TempDir dir;
    const std::string sim = Sim(dir);
    const std::string oscillators = "--lof1 10000 --lof2 10750 --lower 10950 --upper 12750 --band all";
    const Outcome plain = RunCli(dir, sim + oscillators);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_FALSE(Rows(plain.out).empty());
    const auto config = dir.Path() / "config.ini";
    std::ofstream(config) << "[Config]\nFreqlower=10700\nLNBType=0\n";
    for (const std::string& arguments : {sim + "--lnb universal " + oscillators,
                                         sim + "--config " + config.string() + " " + oscillators,
                                         sim + "--config " + config.string() + " --lnb universal " + oscillators}) {
        const Outcome r = RunCli(dir, arguments);
        EXPECT_EQ(r.exitCode, 0) << arguments << "\n" << r.err;
        EXPECT_EQ(Rows(r.out), Rows(plain.out)) << arguments;
    }
}

// One carrier, one row: the channel number, the carriers and the transponders written agree,
// also where the two band halves measure a carrier of their overlap a little apart.
TEST(RangesCommandLine, TheCountsOfAScanAgree) {
    TempDir dir;
    const auto out = dir.Path() / "list.xml";
    const Outcome r = RunCli(dir, "--pol all --band all --format xml-standard --output " + out.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::smatch channels;
    std::smatch wrote;
    ASSERT_TRUE(std::regex_search(r.err, channels, std::regex(R"(channel number is (\d+))"))) << r.err;
    ASSERT_TRUE(std::regex_search(r.err, wrote, std::regex(R"(Wrote (\d+) transponders)"))) << r.err;
    const std::size_t rows = Rows(r.out).size();
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(std::stoul(channels[1].str()), rows);
    EXPECT_EQ(std::stoul(wrote[1].str()), rows);
}

}  // namespace
}  // namespace veltra::test
