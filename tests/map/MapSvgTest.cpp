// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace veltra::map
