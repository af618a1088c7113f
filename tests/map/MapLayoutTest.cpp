// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "map/MapLayout.h"
#include "scan/Lnb.h"

namespace veltra::map {
namespace {

using P = CarrierPolarisation;

// Takes MHz and kS/s and stores kHz and symbols per second, with the default mode and an empty
// title. For example, Carrier(0, 11500, 20000, V) is 11500000 kHz at 20000000 symbols/s.
MapCarrier Carrier(int row, std::int64_t mhz, std::uint64_t kiloSymbols, P pol) {
    return {row, mhz * 1000, kiloSymbols * 1000, pol, {}, {}};
}

// 1000 MHz over the plot's width keeps the expected positions easy to read.
MapScene Scene(std::vector<MapCarrier> carriers, std::optional<std::int64_t> switchKHz = {}) {
    // No scanned spans and no title. A switch given here still passes through BuildCarrierMap,
    // which keeps it only inside the axis. The layout is on a 1036 by 300 canvas.
    const MapInput input{std::move(carriers), 11000000, 12000000, kLnbUniversal, switchKHz, {}, {}};
    return LayoutCarrierMap(BuildCarrierMap(input), 1036, 300);
}

TEST(MapLayout, PositionsFollowTheAxis) {
    const MapScene scene = Scene({Carrier(0, 11500, 20000, P::Vertical)}, 11700000);
    const Rect& plot = scene.plot;
    // The axis spans 1000 MHz, so the carrier at 11500 MHz sits 500 MHz in and the switch at 11700
    // MHz sits 700 MHz in.
    const double pxPerMHz = plot.width / 1000;
    ASSERT_EQ(scene.bars.size(), 1u);
    const Rect& bar = scene.bars[0].rect;
    EXPECT_NEAR(bar.x + bar.width / 2, plot.x + 500 * pxPerMHz, 1e-6);
    EXPECT_NEAR(bar.width, 27 * pxPerMHz, 1e-6);  // 20 MS/s * 1.35
    // Both ends of the 11000 to 12000 MHz axis are round values, so the first and last ticks fall
    // on the plot's edges.
    EXPECT_NEAR(scene.ticks.front().x, plot.x, 1e-6);
    EXPECT_NEAR(scene.ticks.back().x, plot.x + plot.width, 1e-6);
    ASSERT_TRUE(scene.switchX);
    EXPECT_NEAR(*scene.switchX, plot.x + 700 * pxPerMHz, 1e-6);
    // The axis line lies at or below the plot's bottom, and every legend swatch lies below the
    // axis.
    EXPECT_GE(scene.axisY, plot.y + plot.height);
    for (const PlacedLegend& entry : scene.legend) EXPECT_GT(entry.swatch.y, scene.axisY);
}

// Compared verbatim further down, to show the details are never cut while the name can be.
constexpr const char* kDetails = "105.0W \u00b7 10700\u201312750 MHz \u00b7 Circular LNB 10750 MHz \u00b7 2026-12-13";

// A scan with every kind of carrier and a span not scanned: the fullest legend there is.
CarrierMap EveryKind() {
    // The only scanned span is CircularRight up to 11700000 kHz. That leaves Right above it and
    // all of Left unscanned: two hatched spans.
    MapInput input{{}, 10700000, 12750000, kLnbCircular, {}, std::vector<ScannedSpan>{{P::CircularRight, 10700000, 11700000}},
                   {"Veltra-VidorUviv (105W)", kDetails}};
    // Seven modes, and each gives a colour of its own. With the unscanned hatch that makes eight
    // legend entries, and no switch entry since none is given.
    const CarrierMode modes[] = {{DeliverySystem::DvbS, Modulation::Qpsk, CodeRate::R3_4},
                                 {DeliverySystem::DvbS2, Modulation::Qpsk, CodeRate::R3_4},
                                 {DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::R3_4},
                                 {DeliverySystem::DvbS2, Modulation::Apsk16, CodeRate::R3_4},
                                 {DeliverySystem::DvbS2, Modulation::Apsk32, CodeRate::R3_4},
                                 {DeliverySystem::DvbS2, Modulation::Unknown, CodeRate::R3_4},
                                 {}};
    int row = 0;
    for (const CarrierMode& mode : modes) {
        // The carriers are 100 MHz apart from 10800 MHz. At 27.5 MS/s each occupies 37.125 MHz, so
        // none overlap.
        input.carriers.push_back({row, 10800000 + row * 100000, 27500000, P::CircularRight, mode, "r"});
        ++row;
    }
    return BuildCarrierMap(input);
}

TEST(MapLayout, TheLegendWrapsOnANarrowCanvasAndStaysOnIt) {
    const CarrierMap map = EveryKind();
    ASSERT_EQ(map.legend.size(), 8u);
    const MapScene wide = LayoutCarrierMap(map, 1200, 300);
    const MapScene narrow = LayoutCarrierMap(map, 400, 300);
    // At 1200 px all eight entries fit on one row, so the first and last swatches share a y.
    EXPECT_EQ(wide.legend.front().swatch.y, wide.legend.back().swatch.y);
    EXPECT_GT(narrow.legend.back().swatch.y, narrow.legend.front().swatch.y);
    EXPECT_LT(narrow.plot.height, wide.plot.height);  // the extra lines come off the lanes
    for (const PlacedLegend& entry : narrow.legend) {
        EXPECT_LE(entry.swatch.y + entry.swatch.height, 300);
        EXPECT_LT(entry.swatch.x, 400);
    }
}

// From 500 to 1600 pixels wide: the title fits (cut when it must), lane labels fit left of the
// plot, legend entries neither overlap nor leave the canvas, and the unit keeps clear of the
// first tick label.
TEST(MapLayout, ReadableFrom500To1600PixelsWide) {
    const CarrierMap map = EveryKind();
    for (const double width : {500.0, 800.0, 1200.0, 1600.0}) {
        SCOPED_TRACE(width);
        // Every width is laid out on a 320 px high canvas.
        const MapScene scene = LayoutCarrierMap(map, width, 320);
        for (const std::string& line : {scene.title, scene.subtitle})
            EXPECT_LE(kMapMargin * 2 + EstimatedTextWidth(line), width) << line;
        EXPECT_EQ(scene.title.rfind("Veltra-VidorUviv", 0), 0u);
        // The details stay whole, on the title's line or on one of their own below it.
        EXPECT_NE((scene.title + scene.subtitle).find(kDetails), std::string::npos);
        EXPECT_LT(scene.titleBaseline, scene.plot.y);
        EXPECT_LT(scene.subtitleBaseline, scene.plot.y);
        for (const PlacedLane& lane : scene.lanes)
            EXPECT_LE(lane.label.size() * kMapCharWidth + 6, scene.plot.x - kMapMargin) << lane.label;
        for (std::size_t i = 0; i < scene.legend.size(); ++i) {
            const PlacedLegend& entry = scene.legend[i];
            // An entry ends after its swatch, a 4 px gap and its label. The next entry on the same
            // row must start beyond that point.
            const double end = entry.swatch.x + entry.swatch.width + 4 + entry.label.size() * kMapCharWidth;
            EXPECT_LE(end, width) << entry.label;
            if (i + 1 < scene.legend.size() && scene.legend[i + 1].swatch.y == entry.swatch.y) {
                EXPECT_LT(end, scene.legend[i + 1].swatch.x) << entry.label;
            }
        }
        const PlacedTick& first = scene.ticks.front();
        // The three-character unit must end before the left half of the first tick label, which is
        // centred on its tick.
        EXPECT_LT(scene.unitX + 3 * kMapCharWidth, first.x - first.label.size() * kMapCharWidth / 2);
        ASSERT_EQ(scene.unscanned.size(), 2u);  // R above the switch, all of L
        EXPECT_EQ(scene.unscanned[1].label, kUnscannedLabel);
        EXPECT_GT(scene.plot.height, 60);
    }
    // At 500 px the details move to a line of their own. At 1600 px the whole Text fits on the
    // title's line and the subtitle stays empty.
    EXPECT_EQ(LayoutCarrierMap(map, 500, 320).subtitle, kDetails);
    EXPECT_EQ(LayoutCarrierMap(map, 1600, 320).title, map.title.Text());
    EXPECT_TRUE(LayoutCarrierMap(map, 1600, 320).subtitle.empty());
}

// A plain function over EstimatedTextWidth, passed to FitTitle as its measure.
double Estimated(const std::string& text) { return EstimatedTextWidth(text); }

// However narrow the map, the title keeps the LNB and the date: a long name is cut (after a
// word, with "…") before anything of the details is.
TEST(MapLayout, ALongNameGivesWayFirst) {
    const MapTitle title{"The satellite with the longest name anybody ever typed into the field (19.2E)", kDetails};
    const MapScene scene = LayoutCarrierMap(BuildCarrierMap({{}, 10700000, 12750000, kLnbCircular, {}, {}, title}), 500, 320);
    EXPECT_EQ(scene.subtitle, kDetails);
    EXPECT_EQ(scene.title, "The satellite with the longest name anybody ever typed into the field\u2026");
    // On one line (as the window draws it, by its own font's measure).
    const std::string details = std::string(" \u00b7 ") + kDetails;
    // This leaves room for the details, the name cut after "the" with its ellipsis, and 3 px of
    // slack. A longer cut of the name would not fit.
    const double room = Estimated(details) + Estimated("The satellite with the\u2026") + 3;
    EXPECT_EQ(FitTitle(title, room, Estimated), "The satellite with the\u2026" + details);
    // With only the details' room plus 2 px, the name and its separator go and the details stand
    // alone.
    EXPECT_EQ(FitTitle(title, Estimated(details) + 2, Estimated), kDetails);
    EXPECT_EQ(FitTitle(title, 2000, Estimated), title.Text());
    // When even the details do not fit, they are cut too, after "MHz", with an ellipsis.
    const std::string cut = FitTitle(title, Estimated("105.0W \u00b7 10700\u201312750 MHz") + 20, Estimated);
    EXPECT_EQ(cut, "105.0W \u00b7 10700\u201312750 MHz\u2026");
}

TEST(MapLayout, TickLabelsThinOutWhereTheyWouldRunTogether) {
    const MapInput input{{}, 10700000, 12750000, kLnbUniversal, {}, {}, {}};
    const CarrierMap map = BuildCarrierMap(input);
    const MapScene wide = LayoutCarrierMap(map, 1200, 300);
    const MapScene narrow = LayoutCarrierMap(map, 500, 300);
    // Narrowing blanks labels but keeps every tick mark.
    ASSERT_EQ(narrow.ticks.size(), wide.ticks.size());  // every mark stays
    for (const PlacedTick& tick : wide.ticks) EXPECT_FALSE(tick.label.empty());
    double lastLabelled = -1e9;
    int labelled = 0;
    for (const PlacedTick& tick : narrow.ticks) {
        if (tick.label.empty()) continue;
        // Labelled ticks stay at least five digits of 6.5 px apart, that is 32.5 px.
        EXPECT_GE(tick.x - lastLabelled, 5 * 6.5) << tick.label;  // five digits side by side
        lastLabelled = tick.x;
        ++labelled;
    }
    EXPECT_GE(labelled, 3);
    EXPECT_EQ(narrow.ticks.front().label, "10700");
}

TEST(MapLayout, BarsSitInTheirLaneAndTier) {
    // At 27.5 MS/s the carriers at 11500 and 11520 MHz overlap on V, which is 20 MHz apart against
    // 37.125 MHz wide. The second therefore takes the next tier, while the H carrier overlaps
    // nothing.
    const MapScene scene = Scene({Carrier(0, 11500, 27500, P::Vertical),
                                  Carrier(1, 11520, 27500, P::Vertical),
                                  Carrier(2, 11500, 27500, P::Horizontal)});
    const Rect& v = scene.lanes[0].rect;
    const Rect& h = scene.lanes[1].rect;
    const Rect& first = scene.bars[0].rect;
    const Rect& second = scene.bars[1].rect;
    EXPECT_GE(first.y, v.y);
    EXPECT_LE(second.y + second.height, v.y + v.height);
    EXPECT_GE(second.y, first.y + first.height);  // the overlapping bar is below, not over
    EXPECT_GE(scene.bars[2].rect.y, h.y);
    EXPECT_LE(scene.bars[2].rect.y + scene.bars[2].rect.height, h.y + h.height);
}

TEST(MapLayout, ANarrowCarrierKeepsAVisibleWidth) {
    // 100 kS/s occupies 135 kHz, a fraction of a pixel at about one pixel per MHz, so only the
    // minimum width keeps the bar visible.
    const MapScene scene = Scene({Carrier(0, 11500, 100, P::Vertical)});
    EXPECT_GE(scene.bars[0].rect.width, kBarMinWidth);
}

TEST(MapLayout, RowAtFindsTheBarUnderThePoint) {
    const MapScene scene = Scene({Carrier(7, 11200, 27500, P::Vertical),
                                  Carrier(9, 11800, 27500, P::Horizontal)});
    for (const PlacedBar& bar : scene.bars) {
        // The test probes each bar's centre, one pixel below its top. The result is the bar's row
        // number (7 or 9), not its index in the list.
        const auto row = RowAt(scene, bar.rect.x + bar.rect.width / 2, bar.rect.y + 1);
        ASSERT_TRUE(row);
        EXPECT_EQ(*row, bar.row);
    }
    // The point at the plot's top-left corner lies near 11000 MHz, where no bar is, since the
    // carriers sit at 11200 and 11800 MHz.
    EXPECT_FALSE(RowAt(scene, scene.plot.x + 1, scene.plot.y + 1));
    EXPECT_FALSE(RowAt(scene, -5, -5));
}

TEST(MapLayout, ATinyCanvasStillLaysOut) {
    const MapScene scene = LayoutCarrierMap(
        BuildCarrierMap({{Carrier(0, 11500, 27500, P::Vertical)}, 11000000, 12000000, 0, {}, {}, "title"}), 10, 10);
    EXPECT_GT(scene.plot.width, 0);
    EXPECT_GT(scene.bars[0].rect.height, 0);
}

}  // namespace
}  // namespace veltra::map
