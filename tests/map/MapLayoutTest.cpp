#include <gtest/gtest.h>

#include "map/MapLayout.h"
#include "scan/Lnb.h"

namespace veltra::map {
namespace {

using P = CarrierPolarisation;

MapCarrier Carrier(int row, std::int64_t mhz, std::uint64_t kiloSymbols, P pol) {
    return {row, mhz * 1000, kiloSymbols * 1000, pol, {}, {}};
}

// 1000 MHz over the plot's width keeps the expected positions easy to read.
MapScene Scene(std::vector<MapCarrier> carriers, std::optional<std::int64_t> switchKHz = {}) {
    const MapInput input{std::move(carriers), 11000000, 12000000, kLnbUniversal, switchKHz};
    return LayoutCarrierMap(BuildCarrierMap(input), 1036, 300);
}

TEST(MapLayout, PositionsFollowTheAxis) {
    const MapScene scene = Scene({Carrier(0, 11500, 20000, P::Vertical)}, 11700000);
    const Rect& plot = scene.plot;
    const double pxPerMHz = plot.width / 1000;
    ASSERT_EQ(scene.bars.size(), 1u);
    const Rect& bar = scene.bars[0].rect;
    EXPECT_NEAR(bar.x + bar.width / 2, plot.x + 500 * pxPerMHz, 1e-6);
    EXPECT_NEAR(bar.width, 27 * pxPerMHz, 1e-6);  // 20 MS/s * 1.35
    EXPECT_NEAR(scene.ticks.front().x, plot.x, 1e-6);
    EXPECT_NEAR(scene.ticks.back().x, plot.x + plot.width, 1e-6);
    ASSERT_TRUE(scene.switchX);
    EXPECT_NEAR(*scene.switchX, plot.x + 700 * pxPerMHz, 1e-6);
    EXPECT_GE(scene.axisY, plot.y + plot.height);
    for (const PlacedLegend& entry : scene.legend) EXPECT_GT(entry.swatch.y, scene.axisY);
}

TEST(MapLayout, TheLegendWrapsOnANarrowCanvasAndStaysOnIt) {
    const MapInput input{{}, 11000000, 12000000, kLnbUniversal, {}};
    const CarrierMap map = BuildCarrierMap(input);
    const MapScene wide = LayoutCarrierMap(map, 1200, 300);
    const MapScene narrow = LayoutCarrierMap(map, 400, 300);
    EXPECT_EQ(wide.legend.front().swatch.y, wide.legend.back().swatch.y);
    EXPECT_GT(narrow.legend.back().swatch.y, narrow.legend.front().swatch.y);
    EXPECT_LT(narrow.plot.height, wide.plot.height);  // the extra lines come off the lanes
    for (const PlacedLegend& entry : narrow.legend) {
        EXPECT_LE(entry.swatch.y + entry.swatch.height, 300);
        EXPECT_LT(entry.swatch.x, 400);
    }
}

TEST(MapLayout, TickLabelsThinOutWhereTheyWouldRunTogether) {
    const MapInput input{{}, 10700000, 12750000, kLnbUniversal, {}};
    const CarrierMap map = BuildCarrierMap(input);
    const MapScene wide = LayoutCarrierMap(map, 1200, 300);
    const MapScene narrow = LayoutCarrierMap(map, 500, 300);
    ASSERT_EQ(narrow.ticks.size(), wide.ticks.size());  // every mark stays
    for (const PlacedTick& tick : wide.ticks) EXPECT_FALSE(tick.label.empty());
    double lastLabelled = -1e9;
    int labelled = 0;
    for (const PlacedTick& tick : narrow.ticks) {
        if (tick.label.empty()) continue;
        EXPECT_GE(tick.x - lastLabelled, 5 * 6.5) << tick.label;  // five digits side by side
        lastLabelled = tick.x;
        ++labelled;
    }
    EXPECT_GE(labelled, 3);
    EXPECT_EQ(narrow.ticks.front().label, "10700");
}

TEST(MapLayout, BarsSitInTheirLaneAndTier) {
    const MapScene scene = Scene({Carrier(0, 11500, 27500, P::Vertical),
                                  Carrier(1, 11510, 27500, P::Vertical),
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
    const MapScene scene = Scene({Carrier(0, 11500, 100, P::Vertical)});
    EXPECT_GE(scene.bars[0].rect.width, kBarMinWidth);
}

TEST(MapLayout, RowAtFindsTheBarUnderThePoint) {
    const MapScene scene = Scene({Carrier(7, 11200, 27500, P::Vertical),
                                  Carrier(9, 11800, 27500, P::Horizontal)});
    for (const PlacedBar& bar : scene.bars) {
        const auto row = RowAt(scene, bar.rect.x + bar.rect.width / 2, bar.rect.y + 1);
        ASSERT_TRUE(row);
        EXPECT_EQ(*row, bar.row);
    }
    EXPECT_FALSE(RowAt(scene, scene.plot.x + 1, scene.plot.y + 1));
    EXPECT_FALSE(RowAt(scene, -5, -5));
}

TEST(MapLayout, ATinyCanvasStillLaysOut) {
    const MapScene scene = LayoutCarrierMap(
        BuildCarrierMap({{Carrier(0, 11500, 27500, P::Vertical)}, 11000000, 12000000, 0, {}}), 10, 10);
    EXPECT_GT(scene.plot.width, 0);
    EXPECT_GT(scene.bars[0].rect.height, 0);
}

}  // namespace
}  // namespace veltra::map
