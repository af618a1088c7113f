// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "map/CarrierMap.h"
#include "map/MapInput.h"
#include "scan/Lnb.h"

namespace veltra::map {
namespace {

using P = CarrierPolarisation;
const CarrierMode kS2Psk8{DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::R3_4};
const CarrierMode kDvbS{DeliverySystem::DvbS, Modulation::Unknown, CodeRate::R5_6};

MapCarrier Carrier(int row, std::int64_t mhz, std::uint64_t kiloSymbols, P pol,
                   CarrierMode mode = kS2Psk8) {
    return {row, mhz * 1000, kiloSymbols * 1000, pol, mode, "row " + std::to_string(row)};
}

// A scan that swept the whole range on both polarisations.
MapInput Universal(std::vector<MapCarrier> carriers) {
    const std::vector<ScannedSpan> both{{P::Vertical, 10700000, 12750000}, {P::Horizontal, 10700000, 12750000}};
    return {std::move(carriers), 10700000, 12750000, kLnbUniversal, std::nullopt, both, {}};
}

TEST(CarrierMap, BarIsCentredAndAsWideAsTheOccupiedBandwidth) {
    const CarrierMap map = BuildCarrierMap(Universal({Carrier(3, 11362, 22000, P::Horizontal)}));
    ASSERT_EQ(map.bars.size(), 1u);
    const MapBar& bar = map.bars[0];
    EXPECT_EQ(bar.row, 3);
    EXPECT_EQ(bar.centreKHz, 11362000);
    // 22 MS/s with a roll-off of 0.35: 29.7 MHz.
    EXPECT_EQ(bar.lowKHz, 11362000 - 14850);
    EXPECT_EQ(bar.highKHz, 11362000 + 14850);
    EXPECT_EQ(map.lanes[static_cast<std::size_t>(bar.lane)].label, "Horizontal");
    EXPECT_EQ(bar.title, "row 3");
}

TEST(CarrierMap, LanesFollowTheLnbType) {
    const MapInput linear = Universal({Carrier(0, 11000, 27500, P::Vertical)});
    const CarrierMap linearMap = BuildCarrierMap(linear);
    ASSERT_EQ(linearMap.lanes.size(), 2u);
    EXPECT_EQ(linearMap.lanes[0].label, "Vertical");
    EXPECT_EQ(linearMap.lanes[1].label, "Horizontal");
    EXPECT_EQ(linearMap.bars[0].lane, 0);

    MapInput circular{{Carrier(0, 11800, 27500, P::CircularLeft),
                       Carrier(1, 11900, 27500, P::CircularRight)},
                      11700000, 12200000, kLnbCircular, std::nullopt, {}, {}};
    const CarrierMap circularMap = BuildCarrierMap(circular);
    EXPECT_EQ(circularMap.lanes[0].label, "Right 13 V");
    EXPECT_EQ(circularMap.lanes[1].label, "Left 18 V");
    EXPECT_EQ(circularMap.bars[0].lane, 1);
    EXPECT_EQ(circularMap.bars[1].lane, 0);
}

TEST(CarrierMap, OverlappingCarriersOfALaneTakeSeparateRows) {
    // 11000 and 11020 overlap on V (two carriers: farther apart than half a symbol rate);
    // 11060 clears the first; the H one overlaps nothing.
    const CarrierMap map = BuildCarrierMap(Universal({
        Carrier(0, 11020, 27500, P::Vertical),
        Carrier(1, 11000, 27500, P::Vertical),
        Carrier(2, 11060, 27500, P::Vertical),
        Carrier(3, 11005, 27500, P::Horizontal),
    }));
    EXPECT_EQ(map.bars[1].tier, 0);  // lowest edge first
    EXPECT_EQ(map.bars[0].tier, 1);
    EXPECT_EQ(map.bars[2].tier, 0);
    EXPECT_EQ(map.bars[3].tier, 0);
    EXPECT_EQ(map.lanes[0].tiers, 2);
    EXPECT_EQ(map.lanes[1].tiers, 1);
}

TEST(CarrierMap, TicksAreRoundAndCloserOnANarrowRange) {
    const CarrierMap wide = BuildCarrierMap(Universal({}));
    ASSERT_FALSE(wide.ticks.empty());
    EXPECT_EQ(wide.ticks.front().kHz, 10700000);
    EXPECT_EQ(wide.ticks.front().label, "10700");
    EXPECT_EQ(wide.ticks[1].kHz - wide.ticks[0].kHz, 100000);
    EXPECT_EQ(wide.ticks.back().kHz, 12700000);

    const CarrierMap narrow = BuildCarrierMap({{}, 11720000, 12030000, kLnbUniversal, std::nullopt, {}, {}});
    ASSERT_EQ(narrow.ticks.size(), 6u);
    EXPECT_EQ(narrow.ticks.front().label, "11750");
    EXPECT_EQ(narrow.ticks.back().label, "12000");
}

TEST(CarrierMap, EmptyScanStillHasItsAxisAndLanesButNoLegend) {
    const CarrierMap map = BuildCarrierMap(Universal({}));
    EXPECT_TRUE(map.bars.empty());
    EXPECT_EQ(map.lowKHz, 10700000);
    EXPECT_EQ(map.highKHz, 12750000);
    EXPECT_EQ(map.lanes.size(), 2u);
    EXPECT_TRUE(map.legend.empty());  // nothing drawn, nothing to explain

    const CarrierMap degenerate = BuildCarrierMap({{}, 11000000, 11000000, kLnbUniversal, {}, {}, {}});
    EXPECT_GT(degenerate.highKHz, degenerate.lowKHz);
}

TEST(CarrierMap, AxisWidensToHoldABarAtTheRangeEdge) {
    const CarrierMap map = BuildCarrierMap(Universal({Carrier(0, 10705, 30000, P::Vertical)}));
    EXPECT_EQ(map.lowKHz, map.bars[0].lowKHz);
    EXPECT_LT(map.lowKHz, 10700000);
    EXPECT_EQ(map.highKHz, 12750000);
}

TEST(CarrierMap, SwitchIsMarkedOnlyWithinTheAxis) {
    MapInput input = Universal({});
    EXPECT_FALSE(BuildCarrierMap(input).switchKHz);
    input.switchKHz = 11700000;
    EXPECT_EQ(BuildCarrierMap(input).switchKHz, 11700000);
    input.switchKHz = 13000000;
    EXPECT_FALSE(BuildCarrierMap(input).switchKHz);
}

TEST(CarrierMap, ColourTellsSystemAndModulation) {
    const Rgb dvbs = ColourOfMode(kDvbS);  // a DVB-S carrier is QPSK, read or not
    const Rgb s2qpsk = ColourOfMode({DeliverySystem::DvbS2, Modulation::Qpsk, CodeRate::R1_2});
    const Rgb s2psk8 = ColourOfMode(kS2Psk8);
    const Rgb unknown = ColourOfMode({});
    const Rgb s2other = ColourOfMode({DeliverySystem::DvbS2, Modulation::Unknown, CodeRate::Unknown});
    EXPECT_EQ(dvbs, ColourOfMode({DeliverySystem::DvbS, Modulation::Qpsk, CodeRate::R1_2}));
    EXPECT_NE(s2other, unknown);
    EXPECT_NE(s2other, s2psk8);
    EXPECT_NE(dvbs, s2qpsk);
    EXPECT_NE(s2qpsk, s2psk8);
    EXPECT_NE(unknown, dvbs);
    EXPECT_NE(unknown, s2psk8);
    EXPECT_EQ(Rgb({0x0a, 0xff, 0x00}).Hex(), "#0aff00");
}

// Colours people with a colour-vision deficiency tell apart: no two modes share a colour, and the
// two most common DVB-S2 modulations are no longer two oranges.
TEST(CarrierMap, ModeColoursAreOkabeItoAndAllDifferent) {
    const Rgb s2qpsk = ColourOfMode({DeliverySystem::DvbS2, Modulation::Qpsk, CodeRate::R1_2});
    const Rgb s2psk8 = ColourOfMode(kS2Psk8);
    EXPECT_EQ(s2qpsk.Hex(), "#e69f00");
    EXPECT_EQ(s2psk8.Hex(), "#009e73");
    std::vector<std::string> colours;
    for (const Modulation m : {Modulation::Qpsk, Modulation::Psk8, Modulation::Apsk16, Modulation::Apsk32, Modulation::Unknown})
        colours.push_back(ColourOfMode({DeliverySystem::DvbS2, m, CodeRate::Unknown}).Hex());
    colours.push_back(ColourOfMode(kDvbS).Hex());
    colours.push_back(ColourOfMode({}).Hex());
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(std::adjacent_find(colours.begin(), colours.end()), colours.end());
}

// A carrier measured in both band halves (and once more) is one bar that names all its rows;
// another polarisation, or carriers half a symbol rate apart, stay apart.
TEST(CarrierMap, EachDistinctCarrierIsDrawnOnce) {
    const CarrierMap map = BuildCarrierMap(Universal({
        Carrier(0, 11700, 27500, P::Vertical),
        Carrier(1, 11700, 27500, P::Horizontal),
        Carrier(2, 11706, 27500, P::Vertical),   // 6 MHz off: the same one
        Carrier(3, 11714, 27500, P::Vertical),   // 14 MHz off the first: another
        Carrier(4, 11695, 22000, P::Vertical),   // 5 MHz off, under half of 22 MS/s: the same
    }));
    ASSERT_EQ(map.bars.size(), 3u);
    EXPECT_EQ(map.bars[0].rows, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(map.bars[0].title, "row 0  (found 3 times)");
    EXPECT_EQ(map.bars[0].centreKHz, 11700000);
    EXPECT_EQ(map.bars[1].rows, (std::vector<int>{1}));
    EXPECT_EQ(map.bars[1].title, "row 1");
    EXPECT_EQ(map.bars[2].rows, (std::vector<int>{3}));
    const CarrierMap twice = BuildCarrierMap(Universal({Carrier(5, 11700, 27500, P::Vertical), Carrier(6, 11701, 27500, P::Vertical)}));
    ASSERT_EQ(twice.bars.size(), 1u);
    EXPECT_EQ(twice.bars[0].title, "row 5  (found twice)");
}

// The universal LNB's default fields: 10700 to 12750 MHz on 9750/10600 MHz, switch 11700.
MapFields UniversalFields() {
    MapFields fields;
    fields.lower = "10700";
    fields.upper = "12750";
    fields.lofSwitch = "11700";
    fields.lof1 = "9750";
    fields.lof2 = "10600";
    return fields;
}

// What no pass swept is a span of its own on each lane, from the scan's record: before any scan
// all of it (said so), after a scan that swept nothing too, after a stopped low-band V pass
// the rest of V above where it got to and all of H, after passes that overlap only what
// neither reached.
TEST(CarrierMap, UnscannedSpansAreWhatNoPassSwept) {
    struct Case {
        const char* what;
        std::optional<SweptSpans> swept;
        std::vector<MapSpan> unscanned;
        std::string text;
    };
    const Case cases[] = {
        {"no scan yet", std::nullopt, {{0, 10700000, 12750000}, {1, 10700000, 12750000}}, kNoScanLabel},
        {"nothing swept", SweptSpans{}, {{0, 10700000, 12750000}, {1, 10700000, 12750000}}, kUnscannedLabel},
        {"stopped", SweptSpans{{P::Vertical, 10700000, 11050001}},
         {{0, 11050001, 12750000}, {1, 10700000, 12750000}}, kUnscannedLabel},
        {"overlapping", SweptSpans{{P::Horizontal, 10700000, 11900001}, {P::Horizontal, 11550000, 12000001},
                                   {P::Vertical, 10700000, 12750001}},
         {{1, 12000001, 12750000}}, kUnscannedLabel},
    };
    for (const Case& c : cases) {
        MapFields fields = UniversalFields();
        fields.swept = c.swept;
        const CarrierMap map = BuildCarrierMap(MapInputOf(fields));
        EXPECT_EQ(map.unscannedText, c.text) << c.what;
        ASSERT_FALSE(map.legend.empty()) << c.what;
        EXPECT_EQ(map.legend.back().label, c.text) << c.what;  // the legend says what the hatching says
        ASSERT_EQ(map.unscanned.size(), c.unscanned.size()) << c.what;
        for (std::size_t i = 0; i < c.unscanned.size(); ++i) {
            EXPECT_EQ(map.unscanned[i].lane, c.unscanned[i].lane) << c.what;
            EXPECT_EQ(map.unscanned[i].lowKHz, c.unscanned[i].lowKHz) << c.what;
            EXPECT_EQ(map.unscanned[i].highKHz, c.unscanned[i].highKHz) << c.what;
        }
    }
}

// The legend explains what is drawn and nothing else, the shading among it.
TEST(CarrierMap, TheLegendListsOnlyWhatIsDrawn) {
    MapInput input = Universal({Carrier(0, 11000, 27500, P::Vertical), Carrier(1, 11100, 27500, P::Vertical, kDvbS),
                                Carrier(2, 11200, 27500, P::Horizontal)});
    std::vector<std::string> labels;
    for (const LegendEntry& entry : BuildCarrierMap(input).legend) labels.push_back(entry.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"DVB-S QPSK", "DVB-S2 8PSK"}));
    input.scanned = std::vector<ScannedSpan>{{P::Vertical, 10700000, 12750000}};
    labels.clear();
    for (const LegendEntry& entry : BuildCarrierMap(input).legend) labels.push_back(entry.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"DVB-S QPSK", "DVB-S2 8PSK", kUnscannedLabel}));
    // Both band halves: the switch's dashed line is explained too.
    input.switchKHz = 11700000;
    const CarrierMap both = BuildCarrierMap(input);
    ASSERT_EQ(both.legend.size(), 4u);
    EXPECT_EQ(both.legend[2].mark, LegendMark::Hatch);
    EXPECT_EQ(both.legend[3].label, "switch 11700 MHz");
    EXPECT_EQ(both.legend[3].mark, LegendMark::SwitchLine);
    EXPECT_EQ(both.legend[0].mark, LegendMark::Fill);
}

// The name apart from the details, which say the position as people read it: bare tenths take
// the hemisphere the name gives, a position that reads like none stays as typed.
TEST(CarrierMapRows, TheTitleNamesSatelliteLnbRangeAndDate) {
    MapFields fields = UniversalFields();
    fields.satName = "Veltra-VidorUviv (105W)";
    fields.position = "1050";
    fields.date = "2026-12-13";
    const MapTitle title = MapInputOf(fields).title;
    EXPECT_EQ(title.name, "Veltra-VidorUviv (105W)");
    EXPECT_EQ(title.details, "105.0W \u00b7 10700\u201312750 MHz \u00b7 Universal LNB 9750/10600 MHz \u00b7 2026-12-13");
    EXPECT_EQ(title.Text(), title.name + " \u00b7 " + title.details);
    const struct {
        const char* position;
        const char* shown;
    } positions[] = {{"130", "13.0E"}, {"19.2E", "19.2E"}, {"-50", "5.0W"}, {"somewhere", "somewhere"}};
    fields.satName = "Mine";
    for (const auto& c : positions) {
        fields.position = c.position;
        EXPECT_EQ(MapInputOf(fields).title.details.rfind(std::string(c.shown) + " \u00b7 10700", 0), 0u) << c.position;
    }
    fields.position.clear();
    EXPECT_EQ(MapInputOf(fields).title.details.rfind("10700\u201312750 MHz", 0), 0u);
    fields.lnbType = kLnbCBand;
    fields.lof1 = "5150";
    EXPECT_NE(MapInputOf(fields).title.details.find("C-band LNB 5150 MHz"), std::string::npos);
}

constexpr int kExtendedFamily = 10;

// A carrier of an extended-group driver, from a high-band pass through 10600 MHz.
FoundCarrier Listed(std::uint32_t ifKHz, int lnbType = kLnbUniversal, int passPolarisation = 1) {
    const PassInfo pass{kExtendedFamily, lnbType, 10600, 1, passPolarisation, 0};
    return CarrierOfRecord(pass, {ifKHz, 22000000, 12, 1, 0}, 0);
}

// The bar is what the carrier's row says: its whole MHz (the list drops the kHz), the rate,
// the polarisation and the mode the record's codes give, and the row's texts as its title.
TEST(CarrierMapRows, ListedCarriersBecomeWhatTheirRowsShow) {
    const MapCarrier carrier = MapCarrierOf(Listed(762999), 4);
    EXPECT_EQ(carrier.row, 4);
    EXPECT_EQ(carrier.frequencyKHz, 11362000);
    EXPECT_EQ(carrier.symbolRate, 22000000u);
    EXPECT_EQ(carrier.polarisation, P::Horizontal);
    EXPECT_EQ(carrier.mode, (CarrierMode{DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::R3_5}));
    EXPECT_EQ(carrier.title, "11362 MHz  22000 kS/s  H  DVBS2-8PSK ,FEC 3/5");

    const MapCarrier circular = MapCarrierOf(Listed(762000, kLnbCircular, 0), 0);
    EXPECT_EQ(circular.polarisation, P::CircularRight);
    EXPECT_EQ(circular.title, "11362 MHz  22000 kS/s  V  DVBS2-8PSK ,FEC 3/5");
}

TEST(CarrierMapRows, FieldsGiveRangeSwitchAndRowNumbers) {
    MapFields fields;
    fields.lower = "10700";
    fields.upper = "12750";
    fields.lofSwitch = "11700";
    fields.band = 2;
    fields.carriers = {Listed(762000), Listed(1588000, kLnbUniversal, 0), Listed(1000000)};
    MapInput input = MapInputOf(fields);
    EXPECT_EQ(input.lowerKHz, 10700000);
    EXPECT_EQ(input.upperKHz, 12750000);
    EXPECT_EQ(input.switchKHz, 11700000);
    ASSERT_EQ(input.carriers.size(), 3u);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(input.carriers[static_cast<std::size_t>(row)].row, row);
    EXPECT_EQ(input.carriers[1].frequencyKHz, 12188000);  // in the list's order, not by frequency

    fields.band = 0;  // one band half: no switch to mark
    EXPECT_FALSE(MapInputOf(fields).switchKHz);
    fields.band = 2;
    fields.lnbType = kLnbCBand;
    EXPECT_FALSE(MapInputOf(fields).switchKHz);
}

}  // namespace
}  // namespace veltra::map
