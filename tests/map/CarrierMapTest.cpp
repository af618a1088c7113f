#include <gtest/gtest.h>

#include "map/CarrierMap.h"
#include "map/MapInputOfForm.h"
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

MapInput Universal(std::vector<MapCarrier> carriers) {
    return {std::move(carriers), 10700000, 12750000, kLnbUniversal, std::nullopt};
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
    EXPECT_EQ(map.lanes[static_cast<std::size_t>(bar.lane)].label, "H");
    EXPECT_EQ(bar.title, "row 3");
}

TEST(CarrierMap, LanesFollowTheLnbType) {
    const MapInput linear = Universal({Carrier(0, 11000, 27500, P::Vertical)});
    const CarrierMap linearMap = BuildCarrierMap(linear);
    ASSERT_EQ(linearMap.lanes.size(), 2u);
    EXPECT_EQ(linearMap.lanes[0].label, "V");
    EXPECT_EQ(linearMap.lanes[1].label, "H");
    EXPECT_EQ(linearMap.bars[0].lane, 0);

    MapInput circular{{Carrier(0, 11800, 27500, P::CircularLeft),
                       Carrier(1, 11900, 27500, P::CircularRight)},
                      11700000, 12200000, kLnbCircular, std::nullopt};
    const CarrierMap circularMap = BuildCarrierMap(circular);
    EXPECT_EQ(circularMap.lanes[0].label, "R");
    EXPECT_EQ(circularMap.lanes[1].label, "L");
    EXPECT_EQ(circularMap.bars[0].lane, 1);
    EXPECT_EQ(circularMap.bars[1].lane, 0);
}

TEST(CarrierMap, OverlappingCarriersOfALaneTakeSeparateRows) {
    // 11000 and 11010 overlap on V; 11060 clears the first; the H one overlaps nothing.
    const CarrierMap map = BuildCarrierMap(Universal({
        Carrier(0, 11010, 27500, P::Vertical),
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

    const CarrierMap narrow = BuildCarrierMap({{}, 11720000, 12030000, kLnbUniversal, std::nullopt});
    ASSERT_EQ(narrow.ticks.size(), 6u);
    EXPECT_EQ(narrow.ticks.front().label, "11750");
    EXPECT_EQ(narrow.ticks.back().label, "12000");
}

TEST(CarrierMap, EmptyScanStillHasItsAxisLanesAndLegend) {
    const CarrierMap map = BuildCarrierMap(Universal({}));
    EXPECT_TRUE(map.bars.empty());
    EXPECT_EQ(map.lowKHz, 10700000);
    EXPECT_EQ(map.highKHz, 12750000);
    EXPECT_EQ(map.lanes.size(), 2u);
    EXPECT_FALSE(map.legend.empty());

    const CarrierMap degenerate = BuildCarrierMap({{}, 11000000, 11000000, kLnbUniversal, {}});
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
    const CarrierMap map = BuildCarrierMap(Universal({}));
    int listed = 0;
    for (const LegendEntry& entry : map.legend)
        listed += (entry.colour == dvbs) + (entry.colour == s2psk8) + (entry.colour == unknown) +
                  (entry.colour == s2other);
    EXPECT_EQ(listed, 4);
    EXPECT_EQ(Rgb({0x0a, 0xff, 0x00}).Hex(), "#0aff00");
}

TEST(CarrierMapRows, RowsReadBackIntoCarriers) {
    const auto carrier = CarrierOfRow({"11362", "22000", "H", "DVBS2-8PSK ,FEC 3/5"}, 4, kLnbUniversal);
    ASSERT_TRUE(carrier);
    EXPECT_EQ(carrier->row, 4);
    EXPECT_EQ(carrier->frequencyKHz, 11362000);
    EXPECT_EQ(carrier->symbolRate, 22000000u);
    EXPECT_EQ(carrier->polarisation, P::Horizontal);
    EXPECT_EQ(carrier->mode.system, DeliverySystem::DvbS2);
    EXPECT_EQ(carrier->mode.modulation, Modulation::Psk8);
    EXPECT_EQ(carrier->title, "11362 MHz  22000 kS/s  H  DVBS2-8PSK ,FEC 3/5");

    const auto circular = CarrierOfRow({"11362", "22000", "V", ""}, 0, kLnbCircular);
    ASSERT_TRUE(circular);
    EXPECT_EQ(circular->polarisation, P::CircularRight);
}

TEST(CarrierMapRows, RowsThatAreNotNumbersAreLeftOut) {
    const std::vector<std::vector<std::string>> bad = {
        {"", "22000", "H", "x"}, {"11362", "", "H", "x"}, {"11a62", "22000", "H", "x"},
        {"-5", "22000", "H", "x"}, {"11362", "22000", "H"}, {}};
    for (const auto& cells : bad) EXPECT_FALSE(CarrierOfRow(cells, 0, kLnbUniversal));
}

TEST(CarrierMapRows, FieldsGiveRangeSwitchAndRowNumbers) {
    MapFields fields{"10700", "12750", "11700", kLnbUniversal, 2,
                     {{"11362", "22000", "H", "DVBS2-8PSK ,FEC 3/5"}, {"", "", "", ""},
                      {"12188", "27500", "V", "DVBS1-QPSK ,FEC 3/4"}}};
    MapInput input = MapInputOf(fields);
    EXPECT_EQ(input.lowerKHz, 10700000);
    EXPECT_EQ(input.upperKHz, 12750000);
    EXPECT_EQ(input.switchKHz, 11700000);
    ASSERT_EQ(input.carriers.size(), 2u);
    EXPECT_EQ(input.carriers[1].row, 2);  // the list's row, past the one left out

    fields.band = 0;  // one band half: no switch to mark
    EXPECT_FALSE(MapInputOf(fields).switchKHz);
    fields.band = 2;
    fields.lnbType = kLnbCBand;
    EXPECT_FALSE(MapInputOf(fields).switchKHz);
}

}  // namespace
}  // namespace veltra::map
