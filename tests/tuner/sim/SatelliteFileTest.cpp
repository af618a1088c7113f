// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/TempDir.h"
#include "tuner/sim/Satellite.h"

namespace veltra::sim {
namespace {

namespace fs = std::filesystem;

// Fixture that writes each test's input files into the directory held by its own TempDir member.
class SatelliteFile : public ::testing::Test {
protected:
    // Returns the full path because the loaders take it and every error message checked below
    // begins with it.
    std::string Write(const std::string& name, const std::string& content) {
        const fs::path path = m_dir.Path() / name;
        // Binary mode keeps the content byte for byte, so the CRLF variant keeps its \r
        // characters. The temporary stream is flushed and closed at the end of this statement, so
        // the file is complete before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

private:
    test::TempDir m_dir;
};

// Holds two satellites: one at 192 whose single transponder gives every attribute, and one at -50
// with one full transponder and one that omits fec_inner, system and modulation. The codes are
// numeric; the tests show how they map, for example polarization 0/2/3 to
// Horizontal/CircularLeft/CircularRight, fec_inner 4 to R5_6 and 9 to R9_10, and modulation 1 to
// Qpsk and 4 to Apsk16.
const char* const kXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<satellites>\n"
    "\t<sat name=\"Fixture East\" flags=\"0\" position=\"192\">\n"
    "\t\t<transponder frequency=\"10714000\" symbol_rate=\"22000000\" polarization=\"0\" "
    "fec_inner=\"4\" system=\"0\" modulation=\"1\" />\n"
    "\t</sat>\n"
    "\t<sat name=\"Fixture West\" flags=\"0\" position=\"-50\">\n"
    "\t\t<transponder frequency=\"11013000\" symbol_rate=\"27500000\" polarization=\"3\" "
    "fec_inner=\"9\" system=\"1\" modulation=\"4\" is_id=\"1\" />\n"
    "\t\t<transponder frequency=\"3950000\" symbol_rate=\"2127000\" polarization=\"2\" />\n"
    "\t</sat>\n"
    "</satellites>\n";

#ifndef _WIN32  // the Windows build reads .ini lists only
// Covers the position argument: a matching position picks that sat, nullopt picks the first sat in
// document order, and a position no sat has is an error that names it.
TEST_F(SatelliteFile, SatellitesXmlLoadsTheSatAtAPositionOrTheFirst) {
    const std::string path = Write("satellites.xml", kXml);
    // The XML frequency is already in kHz and symbol_rate in symbols per second, so the expected
    // Carrier values are the attribute values unchanged.
    const auto west = LoadSatellitesXml(path, -50);
    ASSERT_TRUE(west.Ok()) << west.Error();
    EXPECT_EQ(west->name, "Fixture West");
    EXPECT_EQ(west->position, -50);
    const std::vector<Carrier> expected = {
        {11013000, Polarization::CircularRight, 27500000, DeliverySystem::DvbS2,
         Modulation::Apsk16, CodeRate::R9_10},
        {3950000, Polarization::CircularLeft, 2127000, DeliverySystem::DvbS, Modulation::Auto,
         CodeRate::Auto},  // absent codes: DVB-S, automatic
    };
    // Vector equality compares element by element, so the carriers must also come out in document
    // order.
    EXPECT_EQ(west->carriers, expected);

    const auto first = LoadSatellitesXml(path, std::nullopt);
    ASSERT_TRUE(first.Ok()) << first.Error();
    EXPECT_EQ(first->name, "Fixture East");
    ASSERT_EQ(first->carriers.size(), 1u);
    EXPECT_EQ(first->carriers[0],
              (Carrier{10714000, Polarization::Horizontal, 22000000, DeliverySystem::DvbS,
                       Modulation::Qpsk, CodeRate::R5_6}));

    const auto missing = LoadSatellitesXml(path, 130);
    ASSERT_FALSE(missing.Ok());
    // The error must contain "position 130", so the caller can see which position was asked for.
    EXPECT_NE(missing.Error().find("position 130"), std::string::npos) << missing.Error();
}

#endif

// The same body is loaded once with LF and once with CRLF line ends, and both must give the same
// result. The ';' line is skipped. [SATTYPE] 1= gives the position in tenths of a degree ("0130"
// becomes 130) and 2= gives the name. [DVB] 0= is the entry count. Each entry is
// MHz,polarisation,kS/s, optionally followed by FEC digits, system and modulation: "56" becomes
// R5_6, "910" R9_10 and "35" R3_5, and a trailing " ACM/VCM" still reads as Apsk32.
TEST_F(SatelliteFile, IniListsLoadInBothLineEndsAndBothLineForms) {
    const std::string body =
        ";          [ a comment ]\n"
        "[SATTYPE]\n"
        "1=0130\n"
        "2=Fixture 13E\n"
        "\n"
        "[DVB]\n"
        "0=4\n"
        "1=10719,V,27500,56,DVB-S,QPSK\n"
        "2=11432,H,30000,910,S2,32APSK ACM/VCM\n"
        "3=12188,L,2000,35,S2,16APSK\n"
        "4=11996,H,27500\n";
    // MHz and kS/s are multiplied by 1000. The three-field entry must equal a Carrier built from
    // its first three fields alone, so the loader must fill the other fields with the same values
    // Carrier's own defaults give.
    const std::vector<Carrier> expected = {
        {10719000, Polarization::Vertical, 27500000, DeliverySystem::DvbS, Modulation::Qpsk,
         CodeRate::R5_6},
        {11432000, Polarization::Horizontal, 30000000, DeliverySystem::DvbS2,
         Modulation::Apsk32, CodeRate::R9_10},
        {12188000, Polarization::CircularLeft, 2000000, DeliverySystem::DvbS2,
         Modulation::Apsk16, CodeRate::R3_5},
        {11996000, Polarization::Horizontal, 27500000},  // the tool's own three-field line
    };
    std::string crlf;
    // The body contains no '\r', so replacing each '\n' with "\r\n" gives a file with CRLF line
    // ends only.
    for (const char c : body) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Both forms go through the same checks. An ASSERT failure ends the whole test at the first
    // form that fails.
    for (const auto& [name, content] : {std::pair{"lf.ini", body}, std::pair{"crlf.ini", crlf}}) {
        const auto satellite = LoadIniTransponderList(Write(name, content));
        ASSERT_TRUE(satellite.Ok()) << satellite.Error();
        EXPECT_EQ(satellite->name, "Fixture 13E");
        EXPECT_EQ(satellite->position, 130);
        EXPECT_EQ(satellite->carriers, expected);
    }
}

// A position above 1800 counts back from 3600: 3600 - 3550 = 50, giving -50 (5.0 degrees west). A
// [DVB] count of 0 with no entries loads as an empty carrier list, not as an error.
TEST_F(SatelliteFile, IniPositionsWestOfGreenwichCountBackFrom3600) {
    const auto satellite =
        LoadIniTransponderList(Write("w.ini", "[SATTYPE]\n1=3550\n2=5W\n[DVB]\n0=0\n"));
    ASSERT_TRUE(satellite.Ok()) << satellite.Error();
    EXPECT_EQ(satellite->position, -50);
    EXPECT_TRUE(satellite->carriers.empty());
}

TEST_F(SatelliteFile, EitherFormatIsRecognisedByItsContent) {
    // A UTF-8 byte order mark and a blank line come before "<?xml", so detection must skip them.
    // Position 192 selects Fixture East.
    const auto xml = LoadSatelliteFile(Write("list.ini", "\xEF\xBB\xBF  \n" + std::string(kXml)), 192);
#ifdef _WIN32
    ASSERT_FALSE(xml.Ok());
    EXPECT_NE(xml.Error().find("read by the Linux build only; use an .ini list"), std::string::npos)
        << xml.Error();
#else
    ASSERT_TRUE(xml.Ok()) << xml.Error();
    EXPECT_EQ(xml->name, "Fixture East");
#endif
    // An ini list with no [SATTYPE] section and no count line still loads, and the position
    // argument does not reject it.
    const auto ini = LoadSatelliteFile(Write("list.xml", "[DVB]\r\n1=10719,V,27500\r\n"), 192);
    ASSERT_TRUE(ini.Ok()) << ini.Error();
    ASSERT_EQ(ini->carriers.size(), 1u);
    EXPECT_EQ(ini->carriers[0].frequencyKHz, 10719000);
}

// Every bad input must fail with an error that begins with the path, then ":line: reason", or ":
// reason" when the fault belongs to the whole file.
TEST_F(SatelliteFile, MalformedFilesAreRefusedNamingFileAndLine) {
#ifndef _WIN32
    const std::string xmlHead = "<satellites>\n<sat name=\"S\" position=\"10\">\n";
    const auto transponder = [&xmlHead](const std::string& attributes) {
        return xmlHead + "<transponder " + attributes + " />\n</sat>\n</satellites>\n";
    };
    // A valid frequency and symbol rate, so each case below changes only the attribute under test.
    const std::string good = "frequency=\"11000000\" symbol_rate=\"27500000\"";
#endif
    struct Case {
        const char* name;
        std::string content;
        // The text that must follow the path at the very start of the error.
        const char* expected;  // after the path
    };
    const Case cases[] = {
#ifndef _WIN32
        {"broken.xml", xmlHead + "<transponder frequency=\"1\">\n</sat>\n</satellites>\n", ":4: not well-formed XML"},
        {"frequency.xml", transponder("frequency=\"11x\" symbol_rate=\"27500000\" polarization=\"0\""), ":3: bad frequency '11x'"},
        {"negative.xml", transponder("frequency=\"-5\" symbol_rate=\"27500000\" polarization=\"0\""), ":3: bad frequency '-5'"},
        {"pol.xml", transponder(good + " polarization=\"7\""), ":3: unknown polarization '7'"},
        {"nopol.xml", transponder(good), ":3: missing attribute polarization"},
        {"norate.xml", transponder("frequency=\"11000000\" polarization=\"1\""), ":3: missing attribute symbol_rate"},
        {"fec.xml", transponder(good + " polarization=\"1\" fec_inner=\"11\""), ":3: unknown fec_inner '11'"},
        {"modulation.xml", transponder(good + " polarization=\"1\" modulation=\"6\""), ":3: unknown modulation '6'"},
        {"nosat.xml", "<satellites>\n</satellites>\n", ": no <sat> element"},
#endif
        {"pol.ini", "[DVB]\n0=1\n1=10719,X,27500\n", ":3: unknown polarisation 'X'"},
        {"rate.ini", "[DVB]\n1=10719,V,27k5\n", ":2: bad symbol rate '27k5'"},
        {"short.ini", "[SATTYPE]\n1=0130\n[DVB]\n1=10719,V\n", ":4: expected MHz,polarisation,kS/s"},
        {"five.ini", "[DVB]\n1=10719,V,27500,34,S2\n", ":2: expected MHz,polarisation,kS/s"},
        {"fec.ini", "[DVB]\n1=10719,V,27500,99,S2,8PSK\n", ":2: unknown FEC '99'"},
        {"system.ini", "[DVB]\n1=10719,V,27500,34,T2,8PSK\n", ":2: unknown system 'T2'"},
        {"position.ini", "[SATTYPE]\n1=east\n[DVB]\n", ":2: bad position 'east'"},
        {"count.ini", "[DVB]\r\n0=many\r\n", ":2: bad count 'many'"},
        {"key.ini", "[DVB]\n1=10719,V,27500\nx=1\n", ":3: bad entry number 'x'"},
        {"line.ini", "[DVB]\n10719 V 27500\n", ":2: expected key=value"},
        {"nodvb.ini", "[SATTYPE]\n1=0130\n", ": no [DVB] section"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.name, c.content);
        // Every case goes through LoadSatelliteFile with nullopt, so detecting the format from the
        // content is exercised for each file as well.
        const auto satellite = LoadSatelliteFile(path, std::nullopt);
        ASSERT_FALSE(satellite.Ok()) << c.name;
        // rfind with start position 0 searches only at offset 0, so comparing the result with 0 is
        // a starts-with test.
        EXPECT_EQ(satellite.Error().rfind(path + c.expected, 0), 0u)
            << "got: " << satellite.Error() << "\nwanted: " << path + c.expected;
    }
    // Appending ".gone" to a freshly written file's path gives a path in the test directory where
    // no file was written.
    const std::string absent = Write("here.xml", "") + ".gone";
    // All three entry points must report a file that cannot be opened with the same leading text.
    for (const auto& result : {LoadSatelliteFile(absent, std::nullopt),
                               LoadSatellitesXml(absent, std::nullopt),
                               LoadIniTransponderList(absent)}) {
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.Error().rfind(absent + ": cannot open", 0), 0u) << result.Error();
    }
}

// Occupied bandwidth: symbol rate times (1 + roll-off).
double BandwidthKHz(const Carrier& carrier) {
    // Width is symbol rate times 1 plus roll-off, with 0.35 for DVB-S and 0.20 for any other
    // system. For example, 27500000 symbols/s on DVB-S occupies 27500 × 1.35 = 37125 kHz.
    const double rollOff = carrier.system == DeliverySystem::DvbS ? 0.35 : 0.20;
    return carrier.symbolRate / 1000.0 * (1.0 + rollOff);
}

// Requires the built-in list to hold 60 to 120 carriers, each lying wholly inside 10700 to 12750
// MHz. It must cover the four polarisation and band-half pairs, exactly five system and modulation
// kinds, and symbol rates from 2 to 45 Msym/s.
TEST(BuiltinSatellite, IsARealisticKuBandPayload) {
    const Satellite& satellite = BuiltinSatellite();
    EXPECT_FALSE(satellite.name.empty());
    EXPECT_GE(satellite.carriers.size(), 60u);
    EXPECT_LE(satellite.carriers.size(), 120u);

    std::set<std::pair<Polarization, bool>> polarisationAndHighBand;
    std::set<std::pair<DeliverySystem, Modulation>> kinds;
    // Starting at the extremes lets the first carrier set both limits.
    std::uint32_t lowestRate = UINT32_MAX;
    std::uint32_t highestRate = 0;
    for (const Carrier& c : satellite.carriers) {
        // Frequency minus half the width is the carrier's lower edge. For example, 10719000 kHz at
        // 27.5 Msym/s on DVB-S has its lower edge at 10719000 - 18562.5 = 10700437.5, which
        // passes.
        EXPECT_GE(c.frequencyKHz - BandwidthKHz(c) / 2, 10700000) << c.frequencyKHz;
        EXPECT_LE(c.frequencyKHz + BandwidthKHz(c) / 2, 12750000) << c.frequencyKHz;
        // The high half starts at 11700000 kHz, so each key pairs a polarization with the band
        // half it falls in.
        polarisationAndHighBand.emplace(c.polarization, c.frequencyKHz >= 11700000);
        kinds.emplace(c.system, c.modulation);
        lowestRate = std::min(lowestRate, c.symbolRate);
        highestRate = std::max(highestRate, c.symbolRate);
    }
    EXPECT_EQ(polarisationAndHighBand.size(), 4u);  // H and V, each in both band halves
    const std::set<std::pair<DeliverySystem, Modulation>> expectedKinds = {
        {DeliverySystem::DvbS, Modulation::Qpsk},    {DeliverySystem::DvbS2, Modulation::Qpsk},
        {DeliverySystem::DvbS2, Modulation::Psk8},   {DeliverySystem::DvbS2, Modulation::Apsk16},
        {DeliverySystem::DvbS2, Modulation::Apsk32},
    };
    EXPECT_EQ(kinds, expectedKinds);
    EXPECT_EQ(lowestRate, 2000000u);
    EXPECT_EQ(highestRate, 45000000u);
}

// Sorting by polarization and then frequency makes neighbours within one polarization adjacent.
// Pairs that cross a polarization boundary are skipped.
TEST(BuiltinSatellite, CarriersOfOnePolarisationNeverOverlap) {
    std::vector<Carrier> carriers = BuiltinSatellite().carriers;
    std::sort(carriers.begin(), carriers.end(), [](const Carrier& a, const Carrier& b) {
        return std::pair(a.polarization, a.frequencyKHz) < std::pair(b.polarization, b.frequencyKHz);
    });
    for (std::size_t i = 1; i < carriers.size(); ++i) {
        const Carrier& a = carriers[i - 1];
        const Carrier& b = carriers[i];
        if (a.polarization != b.polarization) continue;
        // The gap runs from a's upper edge to b's lower edge and must be at least 1000 kHz, a 1
        // MHz guard between them.
        const double gap = (b.frequencyKHz - BandwidthKHz(b) / 2) - (a.frequencyKHz + BandwidthKHz(a) / 2);
        EXPECT_GE(gap, 1000.0) << a.frequencyKHz << " and " << b.frequencyKHz;
    }
}

}  // namespace
}  // namespace veltra::sim
