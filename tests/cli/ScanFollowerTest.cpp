// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/ScanFollower.h"
#include "scan/Lnb.h"

namespace veltra::test {
namespace {

using cli::ScanFollower;

// A pass of the combined group with a zero oscillator: a record's offset is its frequency.
PassInfo Pass(int lnbType, int band, int polarisation) { return {8, lnbType, 0, band, polarisation}; }

TransponderRecord Record(int mhz, int kSymbols = 27500) {
    TransponderRecord record;
    record.ifOffsetKHz = static_cast<std::uint32_t>(mhz) * 1000u;
    record.symbolRate = static_cast<std::uint32_t>(kSymbols);
    record.modcod = 48;
    return record;
}

std::vector<std::string> Lines(std::ostringstream& out) {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    out.str("");
    return lines;
}

// The carriers listed between two looks are printed in the list's order at the second look,
// one line for each carrier, also for two that read the same.
TEST(ScanFollower, PrintsEachListedCarrierOnceInTheListsOrder) {
    ScanCarriers carriers;
    std::ostringstream out;
    ScanFollower follower(carriers, out, nullptr, false);
    carriers.Clear();
    carriers.BeginPass(Pass(kLnbUniversal, 0, 0));
    carriers.Poll(std::vector{Record(11000), Record(12000)});
    carriers.Poll(std::vector{Record(10500), Record(11000), Record(12000)});
    EXPECT_FALSE(follower.PrintNewRows());
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"10500  27500  V  DVBS1-QPSK ,FEC 3/4", "11000  27500  V  DVBS1-QPSK ,FEC 3/4",
                                                     "12000  27500  V  DVBS1-QPSK ,FEC 3/4"}));
    EXPECT_FALSE(follower.PrintNewRows());
    EXPECT_TRUE(Lines(out).empty());
    carriers.EndPass(Pass(kLnbUniversal, 0, 0), std::vector{Record(10500), Record(11000), Record(12000)}, true);
    // The other band half reads 11000.2 MHz at 100 kS/s: a carrier of its own (farther than half
    // its symbol rate), whose frequency reads the same.
    carriers.BeginPass(Pass(kLnbUniversal, 1, 0));
    TransponderRecord again = Record(11000, 100);
    again.ifOffsetKHz += 200;
    carriers.Poll(std::vector{again});
    EXPECT_FALSE(follower.PrintNewRows());
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"11000  100    V  DVBS1-QPSK ,FEC 3/4"}));
}

// The status line's pass: counted from the carriers' passes up to the planned number, named by
// band half (for a universal LNB only) and polarisation, with the highest carrier it has
// listed, and the carriers listed in the scan.
TEST(ScanFollower, TheStatusLineFollowsThePasses) {
    ScanCarriers carriers;
    std::ostringstream out;
    ScanFollower follower(carriers, out, nullptr, true);
    carriers.Clear();
    EXPECT_FALSE(follower.PassRunning());
    carriers.BeginPass(Pass(kLnbUniversal, 0, 1));
    carriers.Poll(std::vector{Record(11700), Record(10900)});
    cli::ProgressFacts facts = follower.Facts(2);
    EXPECT_TRUE(follower.PassRunning());
    EXPECT_EQ(facts.pass, 1);
    EXPECT_EQ(facts.passes, 2);
    EXPECT_EQ(facts.passName, "Low H");
    EXPECT_EQ(facts.atMHz, 11700);
    EXPECT_EQ(facts.carriers, 2);
    carriers.EndPass(Pass(kLnbUniversal, 0, 1), std::vector{Record(11700), Record(10900)}, true);
    EXPECT_FALSE(follower.PassRunning());
    EXPECT_EQ(follower.Facts(2).passName, "Low H");  // the pass ended stays on the line
    carriers.BeginPass(Pass(kLnbCircular, 0, 0));
    EXPECT_EQ(follower.Facts(2).atMHz, std::nullopt) << "a new pass has listed nothing yet";
    carriers.Poll(std::vector{Record(11000)});
    facts = follower.Facts(1);
    EXPECT_EQ(facts.pass, 1) << "never past the passes planned";
    EXPECT_EQ(facts.passName, "V");
    EXPECT_EQ(facts.atMHz, 11000);
    EXPECT_EQ(facts.carriers, 3);
    EXPECT_FALSE(follower.PrintNewRows());
    EXPECT_TRUE(out.str().empty()) << "quiet: no rows";
}

}  // namespace
}  // namespace veltra::test
