// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>

#include <pugixml.hpp>

#include "map/MapSvg.h"
#include "scan/Lnb.h"

namespace veltra::map {
namespace {

TEST(MapSvg, DocumentParsesWithOneTitledRectPerCarrier) {
    const MapInput input{{{0, 11362000, 22000000, CarrierPolarisation::Horizontal, {}, "a <&> \"b\""},
                          {1, 11400000, 27500000, CarrierPolarisation::Vertical, {}, "c"}},
                         10700000, 12750000, kLnbUniversal, 11700000,
                         std::vector<ScannedSpan>{{CarrierPolarisation::Vertical, 10700000, 11700000}}, "Sat \u00b7 10700\u201312750 MHz"};
    const std::string text =
        MapSvgText(LayoutCarrierMap(BuildCarrierMap(input), kSvgWidth, kSvgHeight));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    const pugi::xml_node svg = document.child("svg");
    EXPECT_STREQ(svg.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
    const auto bars = document.select_nodes("//rect[@class='carrier']");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_STREQ(bars[0].node().child_value("title"), "a <&> \"b\"");
    EXPECT_EQ(document.select_nodes("//line[@class='switch']").size(), 1u);
    EXPECT_TRUE(document.select_node("//text[.='11000']"));
    EXPECT_FALSE(document.select_node("//text[.='DVB-S2 8PSK']"));  // no such carrier drawn
    EXPECT_TRUE(document.select_node("//text[.='unknown']"));
    EXPECT_TRUE(document.select_node("//text[.='Sat \u00b7 10700\u201312750 MHz']"));
    // V above the switch and all of H: hatched, labelled, and in the legend.
    EXPECT_EQ(document.select_nodes("//rect[@class='unscanned']").size(), 2u);
    EXPECT_TRUE(document.select_node("//defs/pattern[@id='unscanned']"));
    EXPECT_GE(document.select_nodes("//text[.='not scanned']").size(), 3u);
}

// Shown 500 px wide, as a narrow window or a phone shows it, every text is at least 11 px high:
// its size, in the picture's own units, scaled by how the view box maps them.
TEST(MapSvg, ReadableShown500PixelsWide) {
    MapInput input{{{0, 11362000, 22000000, CarrierPolarisation::Horizontal, {}, "a"}},
                   10700000, 12750000, kLnbUniversal, 11700000, {},
                   {"A satellite with quite a long name", "13.0E \u00b7 10700\u201312750 MHz \u00b7 Universal LNB 9750/10600 MHz \u00b7 2026-12-13"}};
    const std::string text = MapSvgText(LayoutCarrierMap(BuildCarrierMap(input), kSvgWidth, kSvgHeight));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    const pugi::xml_node svg = document.child("svg");
    double viewBox[4] = {};
    std::istringstream(svg.attribute("viewBox").value()) >> viewBox[0] >> viewBox[1] >> viewBox[2] >> viewBox[3];
    ASSERT_GT(viewBox[2], 0);
    const double scale = 500 / viewBox[2];
    ASSERT_TRUE(svg.attribute("font-size"));
    EXPECT_GE(svg.attribute("font-size").as_double() * scale, 11);
    for (const auto& node : document.select_nodes("//*[@font-size]"))
        EXPECT_GE(node.node().attribute("font-size").as_double() * scale, 11) << node.node().name();
    // The shown size keeps the view box's proportions.
    EXPECT_NEAR(svg.attribute("width").as_double() / svg.attribute("height").as_double(), viewBox[2] / viewBox[3], 1e-6);
    // The switch's dashed line is in the legend, and the title keeps its details whole.
    EXPECT_TRUE(document.select_node("//text[.='switch 11700 MHz']"));
    EXPECT_TRUE(document.select_node("//line[@class='legend' and @stroke-dasharray]"));
    EXPECT_TRUE(document.select_node("//text[.='A satellite with quite a long name']"));
    EXPECT_TRUE(document.select_node(
        "//text[.='13.0E \u00b7 10700\u201312750 MHz \u00b7 Universal LNB 9750/10600 MHz \u00b7 2026-12-13']"));
}

}  // namespace
}  // namespace veltra::map
