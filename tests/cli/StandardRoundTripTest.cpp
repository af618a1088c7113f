// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>

#include "cli/CliRun.h"
#include "export/ReceiverList.h"

namespace veltra::test {
namespace {

// A Ku-band satellite as the community lists describe one: DVB-S and DVB-S2, QPSK and 8PSK,
// rates 3/5 and 3/4 side by side, both polarisations, two carriers where the band halves
// overlap (11550 to 11850 MHz for the range scanned) and one just beyond that range.
constexpr const char* kKuList =
    "[SATTYPE]\r\n1=0192\r\n2=Northstar (19.2E)\r\n\r\n[DVB]\r\n0=12\r\n"
    "1=10744,H,22000,56,DVB-S,QPSK\r\n"
    "2=10758,V,27500,34,S2,8PSK\r\n"
    "3=10773,H,22000,35,S2,QPSK\r\n"
    "4=10788,V,22000,78,DVB-S,QPSK\r\n"
    "5=11362,H,22000,23,S2,8PSK\r\n"
    "6=11597,V,27500,35,S2,8PSK\r\n"
    "7=11623,H,27500,34,S2,QPSK\r\n"
    "8=11856,V,27500,34,DVB-S,QPSK\r\n"
    "9=12188,H,27500,34,S2,8PSK\r\n"
    "10=12522,V,22000,23,DVB-S,QPSK\r\n"
    "11=12640,H,30000,35,S2,8PSK\r\n"
    "12=12740,V,27500,34,DVB-S,QPSK\r\n";

// Carriers as the receivers' rules read them: frequency kHz/rate S/s/pol/FEC/system/modulation.
const std::vector<std::string> kKuCarriers = {
    "10744000/22000000/H/5/6/DVB-S/QPSK", "10758000/27500000/V/3/4/S2/8PSK",
    "10773000/22000000/H/3/5/S2/QPSK",    "10788000/22000000/V/7/8/DVB-S/QPSK",
    "11362000/22000000/H/2/3/S2/8PSK",    "11597000/27500000/V/3/5/S2/8PSK",
    "11623000/27500000/H/3/4/S2/QPSK",    "11856000/27500000/V/3/4/DVB-S/QPSK",
    "12188000/27500000/H/3/4/S2/8PSK",    "12522000/22000000/V/2/3/DVB-S/QPSK",
    "12640000/30000000/H/3/5/S2/8PSK"};

// A circular satellite; with a circular LNB both band halves see the same carriers, so a
// four-pass scan finds each one twice.
constexpr const char* kCircularList =
    "[SATTYPE]\r\n1=0360\r\n2=Eastbird (36.0E)\r\n\r\n[DVB]\r\n0=4\r\n"
    "1=11727,L,27500,34,DVB-S,QPSK\r\n"
    "2=11747,R,27500,34,DVB-S,QPSK\r\n"
    "3=12073,R,27500,35,S2,8PSK\r\n"
    "4=12130,L,27500,34,S2,QPSK\r\n";

const std::vector<std::string> kCircularCarriers = {
    "11727000/27500000/L/3/4/DVB-S/QPSK", "11747000/27500000/R/3/4/DVB-S/QPSK",
    "12073000/27500000/R/3/5/S2/8PSK", "12130000/27500000/L/3/4/S2/QPSK"};

struct Satellite {
    const char* list;
    const char* scan;  // the LNB, range and export texts
    int position;
    std::vector<std::string> carriers;
};

const Satellite kSatellites[] = {
    {kKuList, "--lower 10700 --upper 12700 --position 19.2E", 192, kKuCarriers},
    {kCircularList, "--lnb circular --lower 11700 --upper 12500 --position \"36.0 E\"", 360,
     kCircularCarriers},
};

// The ini has no circular polarisations: it names the voltage, as the programs reading it tune.
std::vector<std::string> AsIniReadsThem(std::vector<std::string> carriers) {
    for (std::string& c : carriers) {
        const std::size_t pol = c.find("/L/") != std::string::npos ? c.find("/L/") : c.find("/R/");
        if (pol != std::string::npos) c[pol + 1] = c[pol + 1] == 'L' ? 'H' : 'V';
    }
    return carriers;
}

Outcome Scan(const TempDir& dir, const Satellite& sat, const std::string& format) {
    std::ofstream(dir.Path() / "sim.ini", std::ios::binary) << sat.list;
    return RunCli(dir, "--sim-satellites " + (dir.Path() / "sim.ini").string() +
                           " --sim-exact -q --pol all --band all --sat-name Mine " + sat.scan +
                           " --format " + format + " --output " + (dir.Path() / "out").string());
}

TEST(StandardRoundTrip, EveryCarrierComesBackOnceFromTheXml) {
    for (const Satellite& sat : kSatellites) {
        TempDir dir;
        const Outcome r = Scan(dir, sat, "xml-standard");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto read = ReadReceiverXml(dir.Path() / "out");
        ASSERT_TRUE(read) << ReadFile(dir.Path() / "out");
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->at(0).position, sat.position);
        EXPECT_EQ(read->at(0).carriers, sat.carriers) << sat.scan;
    }
}

TEST(StandardRoundTrip, EveryCarrierComesBackOnceFromTheIni) {
    for (const Satellite& sat : kSatellites) {
        TempDir dir;
        const Outcome r = Scan(dir, sat, "ini-standard");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto read = ReadReceiverIni(ReadFile(dir.Path() / "out"));
        ASSERT_TRUE(read) << ReadFile(dir.Path() / "out");
        EXPECT_EQ(read->position, sat.position);
        EXPECT_EQ(read->name, "Mine");
        EXPECT_EQ(read->carriers, AsIniReadsThem(sat.carriers)) << sat.scan;
    }
}

}  // namespace
}  // namespace veltra::test
