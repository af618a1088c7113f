// SPDX-License-Identifier: MIT
// Updates of a copy of a public community list (208 satellites, 3368 transponders), with scans
// made of its own transponders as a tuner measures them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "export/SatellitesListUpdate.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {

using P = CarrierPolarisation;

const std::string& PublicList() {
    static const std::string bytes = ReadFile(std::filesystem::path(VELTRA_TEST_DATA) / "satellites-public.xml");
    return bytes;
}

// The list's codes read back into what a tuner reports; FEC 15 ("none") as no rate.
FoundCarrier CarrierOf(const pugi::xml_node& transponder) {
    constexpr CodeRate kRates[] = {CodeRate::Unknown, CodeRate::R1_2, CodeRate::R2_3, CodeRate::R3_4,
                                   CodeRate::R5_6,    CodeRate::R7_8, CodeRate::R8_9, CodeRate::R3_5,
                                   CodeRate::R4_5,    CodeRate::R9_10, CodeRate::R6_7};
    constexpr Modulation kModulations[] = {Modulation::Unknown, Modulation::Qpsk, Modulation::Psk8,
                                           Modulation::Unknown, Modulation::Apsk16, Modulation::Apsk32};
    constexpr P kPolarisations[] = {P::Horizontal, P::Vertical, P::CircularLeft, P::CircularRight};
    FoundCarrier carrier;
    carrier.frequencyKHz = transponder.attribute("frequency").as_llong();
    carrier.symbolRate = transponder.attribute("symbol_rate").as_ullong();
    carrier.polarisation = kPolarisations[transponder.attribute("polarization").as_uint() % 4];
    const unsigned fec = transponder.attribute("fec_inner").as_uint();
    carrier.mode.rate = fec < std::size(kRates) ? kRates[fec] : CodeRate::Unknown;
    carrier.mode.system = transponder.attribute("system").as_int() == 1 ? DeliverySystem::DvbS2 : DeliverySystem::DvbS;
    const unsigned modulation = transponder.attribute("modulation").as_uint();
    carrier.mode.modulation = modulation < std::size(kModulations) ? kModulations[modulation] : Modulation::Unknown;
    return carrier;
}

// One carrier per frequency and polarisation of the sat at `position` (the streams of a
// multistream carrier are one carrier), as a tuner measures it: 37 kHz high, 3 kS/s low.
std::vector<FoundCarrier> ScanOf(int position, bool (*swept)(const FoundCarrier&)) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(PublicList().c_str()));
    std::vector<FoundCarrier> carriers;
    const auto sat = document.child("satellites").find_child_by_attribute("sat", "position",
                                                                           std::to_string(position).c_str());
    for (const pugi::xml_node& transponder : sat.children("transponder")) {
        FoundCarrier carrier = CarrierOf(transponder);
        const bool again = !carriers.empty() && carriers.back().frequencyKHz == carrier.frequencyKHz &&
                           carriers.back().polarisation == carrier.polarisation;
        if (again || !swept(carrier)) continue;
        carriers.push_back(carrier);
    }
    for (FoundCarrier& carrier : carriers) {
        carrier.frequencyKHz += 37;
        carrier.symbolRate -= 3000;
    }
    return carriers;
}

bool Anything(const FoundCarrier&) { return true; }
bool VerticalLow(const FoundCarrier& c) { return c.polarisation == P::Vertical && c.frequencyKHz < 11700000; }

const SweptSpans kFullScan = {{P::Vertical, 10700000, 12750000}, {P::Horizontal, 10700000, 12750000}};

// The whole line that holds `text`, with its line end.
std::string LineOf(const std::string& bytes, const std::string& text) {
    const std::size_t at = bytes.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    const std::size_t start = bytes.rfind('\n', at) + 1;
    return bytes.substr(start, bytes.find('\n', at) + 1 - start);
}

// Where two long texts part, for a failure's message.
std::string Difference(const std::string& actual, const std::string& expected) {
    const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto offset = static_cast<std::size_t>(at.first - actual.begin());
    const std::size_t from = offset > 80 ? offset - 80 : 0;
    return "at byte " + std::to_string(offset) + ":\n" + actual.substr(from, 240) + "\n-- expected --\n" +
           expected.substr(from, 240);
}

std::vector<std::size_t> Counts(const ListUpdateCounts& c) {
    return {c.transponders, c.added, c.gone, c.changed, c.otherSats};
}

// A full rescan finds every transponder again, each a little off: nothing changes, not even the
// streams of a multistream carrier, nor a FEC or modulation the tuner did not tell.
TEST(PublicListUpdate, AFullRescanWithMeasurementNoiseLeavesTheListAsItWas) {
    struct Case {
        int position;
        std::size_t lines;
        bool modeUnknown;
    };
    for (const Case& c : {Case{130, 73, false}, Case{90, 48, false}, Case{90, 48, true}}) {
        std::vector<FoundCarrier> carriers = ScanOf(c.position, Anything);
        for (FoundCarrier& carrier : carriers) {
            if (c.modeUnknown) carrier.mode = {};
        }
        const auto update = UpdateSatellitesList(PublicList(), {"x", c.position, carriers, kFullScan});
        ASSERT_TRUE(update);
        EXPECT_TRUE(update->bytes == PublicList()) << c.position << Difference(update->bytes, PublicList());
        EXPECT_EQ(Counts(update->counts), (std::vector<std::size_t>{c.lines, 0, 0, 0, 207})) << c.position;
    }
}

// A scan of V low band: one transponder there is gone, one is new; every other line, H and high
// band included, stays byte for byte where it was.
TEST(PublicListUpdate, AOneQuadrantScanReplacesOnlyThatQuadrant) {
    const std::string& list = PublicList();
    std::vector<FoundCarrier> carriers = ScanOf(130, VerticalLow);
    ASSERT_EQ(carriers.size(), 16u);
    const std::string goneLine = LineOf(list, "<transponder frequency=\"" + std::to_string(carriers[4].frequencyKHz - 37));
    carriers.erase(carriers.begin() + 4);
    FoundCarrier fresh = carriers.front();
    fresh.frequencyKHz = 11150000;  // between 11137 H and 11158 V
    carriers.push_back(fresh);
    const SweptSpans swept = {{P::Vertical, 10700000, 11700000}};
    const auto update = UpdateSatellitesList(list, {"x", 130, carriers, swept});
    ASSERT_TRUE(update);
    std::string expected = list;
    expected.erase(expected.find(goneLine), goneLine.size());
    const std::string above = LineOf(expected, "<transponder frequency=\"11158000\" symbol_rate=\"27500000\" polarization=\"1\"");
    expected.insert(expected.find(above),
                    "\t\t<transponder frequency=\"11150000\" symbol_rate=\"" + std::to_string(fresh.symbolRate) +
                        "\" polarization=\"1\" fec_inner=\"4\" system=\"1\" modulation=\"2\" />\n");
    EXPECT_TRUE(update->bytes == expected) << Difference(update->bytes, expected);
    EXPECT_EQ(Counts(update->counts), (std::vector<std::size_t>{73, 1, 1, 0, 207}));
}

// 15.0E is not in the list, which runs from west to east: it goes before 16.0E, in the list's
// own indentation.
TEST(PublicListUpdate, ANewSatelliteTakesItsPlaceInTheOrder) {
    const std::string& list = PublicList();
    const std::vector<FoundCarrier> carriers = ScanOf(130, VerticalLow);
    const auto update = UpdateSatellitesList(list, {"15.0E", 150, {carriers[0]}, kFullScan});
    ASSERT_TRUE(update);
    std::string expected = list;
    expected.insert(expected.find("\t<sat name=\"16.0E Ku-band"),
                    "\t<sat name=\"15.0E\" flags=\"1\" position=\"150\">\n"
                    "\t\t<transponder frequency=\"10719037\" symbol_rate=\"27497000\" polarization=\"1\" fec_inner=\"4\" system=\"1\" modulation=\"2\" />\n"
                    "\t</sat>\n");
    EXPECT_TRUE(update->bytes == expected) << Difference(update->bytes, expected);
    EXPECT_EQ(Counts(update->counts), (std::vector<std::size_t>{1, 1, 0, 0, 208}));
}

}  // namespace
}  // namespace veltra::test
