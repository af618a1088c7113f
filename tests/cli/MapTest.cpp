// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "cli/CliRun.h"

namespace veltra::test {
namespace {

// Three carriers in range on both polarisations and band halves; two overlap on V.
constexpr const char* kSatellites = R"(<?xml version="1.0"?>
<satellites>
  <sat name="Mine" flags="1" position="192">
    <transponder frequency="10744000" symbol_rate="22000000" polarization="0" fec_inner="4" system="0" modulation="1"/>
    <transponder frequency="11362000" symbol_rate="22000000" polarization="1" fec_inner="2" system="1" modulation="2"/>
    <transponder frequency="11376000" symbol_rate="27500000" polarization="1" fec_inner="3" system="1" modulation="1"/>
    <transponder frequency="12188000" symbol_rate="27500000" polarization="0" fec_inner="3" system="1" modulation="2"/>
  </sat>
</satellites>
)";

// Counts only non-empty lines, so a trailing blank line does not add a row.
int Lines(const std::string& text) {
    int lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines += !line.empty();
    return lines;
}

// command -v returns status 0 only when the shell finds the program.
bool HasProgram(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// SetUp runs one scan of every quadrant per test, each in a new temporary directory, so the tests
// share no files.
class CommandLineMap : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(m_dir.Path() / "sats.xml") << kSatellites;
        m_map = m_dir.Path() / "map.svg";
        m_run = RunCli(m_dir, "--sim-satellites " + (m_dir.Path() / "sats.xml").string() +
                                  " --sim-position 192 --sim-exact --pol ALL --band ALL --map " +
                                  m_map.string());
    }

    TempDir m_dir;
    std::filesystem::path m_map;
    Outcome m_run;
};

TEST_F(CommandLineMap, FourPassScanWritesAnSvgWithOneBarPerListedCarrier) {
    ASSERT_EQ(m_run.exitCode, 0) << m_run.err;
    // Four rows, one for each carrier in kSatellites, including the two V carriers that overlap.
    ASSERT_EQ(Lines(m_run.out), 4) << m_run.out;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(m_map.c_str())) << ReadFile(m_map);
    const auto bars = document.select_nodes("//rect[@class='carrier']");
    ASSERT_EQ(bars.size(), 4u);
    for (const auto& bar : bars) {
        // Each bar's title is its printed row: frequency, symbol rate, polarisation, mode.
        const std::string title = bar.node().child_value("title");
        const std::string mhz = title.substr(0, title.find(' '));
        // Only the MHz part of the title is matched against the output, with a trailing space so
        // that a prefix of another frequency does not count.
        EXPECT_NE(m_run.out.find(mhz + " "), std::string::npos) << title;
        EXPECT_GT(bar.node().attribute("width").as_double(), 0) << title;
    }
    // The four-pass scan draws a single line at the switch frequency between the band halves.
    EXPECT_EQ(document.select_nodes("//line[@class='switch']").size(), 1u);
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
        const std::string name = entry.path().filename().string();
        // No file whose name starts with map.svg may be left beside the map itself.
        EXPECT_TRUE(name == "map.svg" || name.rfind("map.svg", 0) != 0) << "left behind: " << name;
    }
}

TEST_F(CommandLineMap, TheSvgRendersToAPng) {
    ASSERT_EQ(m_run.exitCode, 0) << m_run.err;
    if (!HasProgram("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed";
    const auto png = m_dir.Path() / "map.png";
    const std::string command = "rsvg-convert -o " + png.string() + " " + m_map.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string bytes = ReadFile(png);
    ASSERT_GT(bytes.size(), 8u);
    // Bytes 1 to 3 of a PNG file's signature spell "PNG".
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

// A one-quadrant scan (V, low band) whose fourth poll fails, when its 6 s sweep would have
// ended: the pass counts as swept up to its last carrier (11376 MHz), so V is hatched from
// there on, and all of H with it.
TEST(CommandLineMapSwept, AFailedPassIsHatchedFromWhereItGotTo) {
    TempDir dir;
    std::ofstream(dir.Path() / "sats.xml") << kSatellites;
    const auto map = dir.Path() / "map.svg";
    const Outcome r = RunCli(dir, "-q --sim-satellites " + (dir.Path() / "sats.xml").string() +
                                      " --sim-position 192 --sim-exact --sim-fail-poll 4 --map " + map.string());
    EXPECT_EQ(r.exitCode, 3) << r.err;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(map.c_str())) << ReadFile(map);
    const auto bars = document.select_nodes("//rect[@class='carrier']");
    // Only the two V carriers, 11362 and 11376 MHz, are listed before the poll fails.
    ASSERT_EQ(bars.size(), 2u);
    const pugi::xml_node last = bars[1].node();
    EXPECT_EQ(std::string(last.child_value("title")).rfind("11376 MHz", 0), 0u) << last.child_value("title");
    // The hatching for V must begin at the middle of the last carrier found, give or take one
    // unit.
    const double centre = last.attribute("x").as_double() + last.attribute("width").as_double() / 2;
    const auto hatched = document.select_nodes("//rect[@class='unscanned']");
    ASSERT_EQ(hatched.size(), 2u);
    const pugi::xml_node v = hatched[0].node();
    const pugi::xml_node h = hatched[1].node();
    // The V row is drawn above the H row.
    EXPECT_LT(v.attribute("y").as_double(), h.attribute("y").as_double());
    EXPECT_NEAR(v.attribute("x").as_double(), centre, 1.0);
    // H was never swept, so its hatching starts left of the first carrier.
    EXPECT_LT(h.attribute("x").as_double(), bars[0].node().attribute("x").as_double());  // all of H
    // Both hatched rows end at the same right edge, the top of the range.
    EXPECT_NEAR(v.attribute("x").as_double() + v.attribute("width").as_double(),
                h.attribute("x").as_double() + h.attribute("width").as_double(), 1e-6);
}

TEST(CommandLineMapFailure, AMapThatCannotBeWrittenIsAnExportFailure) {
    TempDir dir;
    const auto blocked = dir.Path() / "no-such-folder" / "map.svg";
    // The parent folder does not exist, so the map cannot be created.
    const Outcome r = RunCli(dir, "-q --sim-exact --lower 11000 --upper 11400 --map " + blocked.string());
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find("Cannot write the map to \"" + blocked.string() + "\"."), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(blocked));
}

}  // namespace
}  // namespace veltra::test
