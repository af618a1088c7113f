// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "export/ExportInputs.h"
#include "export/ExportReport.h"
#include "export/ExportRig.h"
#include "export/OrbitalPosition.h"
#include "export/SatellitesListUpdate.h"
#include "export/StandardCodes.h"
#include "export/XmlTags.h"

namespace veltra::test {
namespace {

FoundCarrier At(std::int64_t kHz, std::uint64_t symbolRate, CarrierPolarisation pol,
                DeliverySystem system, Modulation modulation, CodeRate rate) {
    FoundCarrier carrier;
    carrier.frequencyKHz = kHz;
    carrier.symbolRate = symbolRate;
    carrier.polarisation = pol;
    carrier.mode.system = system;
    carrier.mode.modulation = modulation;
    carrier.mode.rate = rate;
    return carrier;
}

using P = CarrierPolarisation;

// Another satellite before and after, the scanned one in between, with " />" as people's
// lists close their tags.
constexpr const char* kList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- kept: <sat position=\"130\"> in a comment -->\n"
    "<satellites>\n"
    "\t<sat name=\"19.2E Astra\" flags=\"1\" position=\"192\">\n"
    "\t\t<transponder frequency=\"10714000\" symbol_rate=\"22000000\" polarization=\"0\" fec_inner=\"5\" />\n"
    "\t</sat>\n"
    "\t<sat name=\"13.0E Hotbird\" flags=\"1\" position=\"130\">\n"
    "\t\t<transponder frequency=\"10719000\" symbol_rate=\"27500000\" polarization=\"1\" fec_inner=\"3\" system=\"0\" modulation=\"1\" />\n"
    "\t\t<transponder frequency=\"10758000\" symbol_rate=\"29900000\" polarization=\"1\" fec_inner=\"3\" system=\"1\" modulation=\"2\" />\n"
    "\t\t<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" />\n"
    "\t</sat>\n"
    "\t<sat name=\"9.0E Eutelsat\" flags=\"1\" position=\"90\" />\n"
    "</satellites>\n";

std::vector<FoundCarrier> ScanOf13E() {
    return {
        // the same (1 MHz and 3 kS/s off, as tuners measure), the same but now FEC 2/3
        // (changed), a new one on the other
        // polarisation of a listed frequency; 11000 H is gone
        At(10720000, 27497000, P::Vertical, DeliverySystem::DvbS, Modulation::Qpsk, CodeRate::R3_4),
        At(10758000, 29900000, P::Vertical, DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::R2_3),
        At(10758000, 22000000, P::Horizontal, DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::R3_4),
    };
}

TEST(SatellitesListUpdate, ReplacesTheScannedEntryAndKeepsEveryOtherByte) {
    const std::string list = kList;
    const auto update = UpdateSatellitesList(list, {"ignored", 130, ScanOf13E()});
    ASSERT_TRUE(update);
    const std::size_t open = list.find('>', list.find("13.0E Hotbird")) + 1;
    const std::size_t close = list.find("</sat>", open);
    const std::string expected =
        list.substr(0, open) +
        "\n\t\t<transponder frequency=\"10720000\" symbol_rate=\"27497000\" polarization=\"1\" fec_inner=\"3\" system=\"0\" modulation=\"1\" />"
        "\n\t\t<transponder frequency=\"10758000\" symbol_rate=\"29900000\" polarization=\"1\" fec_inner=\"2\" system=\"1\" modulation=\"2\" />"
        "\n\t\t<transponder frequency=\"10758000\" symbol_rate=\"22000000\" polarization=\"0\" fec_inner=\"3\" system=\"1\" modulation=\"2\" />"
        "\n\t" + list.substr(close);
    EXPECT_EQ(update->bytes, expected);
    const ListUpdateCounts& c = update->counts;
    EXPECT_EQ((std::vector<std::size_t>{c.transponders, c.added, c.gone, c.changed, c.otherSats}),
              (std::vector<std::size_t>{3, 1, 1, 1, 2}));
    EXPECT_EQ(UpdateReportText(c, 130, "mine.xml"),
              "Updated 13.0E in mine.xml: 3 transponders (1 new, 1 gone, 1 changed); 2 other satellites kept");
}

TEST(SatellitesListUpdate, AddsAMissingSatAfterTheOthersOrFillsAnEmptyOne) {
    struct Case {
        const char* list;
        int position;
        const char* expected;
    };
    const FoundCarrier one = At(11000000, 27500000, P::Horizontal, DeliverySystem::DvbS, Modulation::Qpsk, CodeRate::R3_4);
    const Case cases[] = {
        {"<satellites>\r\n  <sat name=\"A\" position=\"192\"/>\r\n</satellites>\r\n", -1050,
         "<satellites>\r\n  <sat name=\"A\" position=\"192\"/>\r\n"
         "  <sat name=\"N &amp; &quot;M&quot;\" flags=\"1\" position=\"-1050\">\r\n"
         "    <transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>\r\n"
         "  </sat>\r\n</satellites>\r\n"},
        {"<satellites/>", 192,
         "<satellites>\n\t<sat name=\"N &amp; &quot;M&quot;\" flags=\"1\" position=\"192\">\n"
         "\t\t<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>\n"
         "\t</sat>\n</satellites>"},
        {"<satellites><sat name=\"A\" position=\"19.2E\" /></satellites>", 192,
         "<satellites><sat name=\"A\" position=\"19.2E\">\n\t"
         "<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>\n"
         "</sat></satellites>"},
    };
    for (const Case& c : cases) {
        const auto update = UpdateSatellitesList(c.list, {"N & \"M\"", c.position, {one}});
        ASSERT_TRUE(update) << c.list;
        EXPECT_EQ(update->bytes, c.expected) << c.list;
    }
}

TEST(SatellitesListUpdate, ANameBeyondAsciiIsAReferenceInAFileOfAnotherEncoding) {
    const auto update = UpdateSatellitesList(
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<satellites>\n</satellites>\n",
        {"13\xC2\xB0" "E", 130, {}});
    ASSERT_TRUE(update);
    EXPECT_NE(update->bytes.find("name=\"13&#176;E\""), std::string::npos) << update->bytes;
}

TEST(SatellitesListUpdate, WhatIsNoSatellitesListIsLeftToTheTemplate) {
    for (const char* bytes : {"<channels><sat position=\"130\"/></channels>", "<satellites><sat>",
                              "<satellites></satellites><satellites/>", "not xml at all", ""}) {
        EXPECT_FALSE(UpdateSatellitesList(bytes, {"x", 130, {}})) << bytes;
        EXPECT_FALSE(OtherSatellites(bytes, 130)) << bytes;
    }
}

// Depth is a count, never a call per level: a list nested far deeper than any stack holds.
TEST(SatellitesListUpdate, ADeeplyNestedListIsReadWithoutRecursion) {
    constexpr int kLevels = 200000;
    std::string list = "<satellites><sat position=\"90\">";
    for (int i = 0; i < kLevels; ++i) list += "<a>";
    for (int i = 0; i < kLevels; ++i) list += "</a>";
    list += "</sat></satellites>";
    const auto update = UpdateSatellitesList(list, {"x", 130, {}});
    ASSERT_TRUE(update);
    EXPECT_EQ(update->counts.otherSats, 1u);
}

TEST(XmlTags, AttributesReadAsXmlReadersReadThem) {
    struct Case {
        const char* tag;
        std::optional<std::string> position;
    };
    const Case cases[] = {
        {"<sat xposition=\"1\" position=\"2\">", "2"},  // not the end of another name
        {"<sat position = '19.2E'>", "19.2E"},
        {"<sat name=\"position=&quot;9&quot;\" position=\"&#49;3&#x30;\">", "130"},
        {"<sat name=\"a &amp; b\">", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(XmlTagAttribute(c.tag, "position"), c.position) << c.tag;
    EXPECT_EQ(XmlTagAttribute("<s n=\"&#x1F600;&lt;&bogus;\">", "n"), "\xF0\x9F\x98\x80<&bogus;");
    EXPECT_EQ(EscapeXmlAttribute("a&\"<\xF0\x9F\x98\x80", true), "a&amp;&quot;&lt;&#128512;");
}

TEST(StandardPosition, TheDefaultNameAndPositionMeanWest) {
    struct Case {
        const char* name;
        const char* position;
        int tenths;
    };
    const Case cases[] = {
        {"Veltra-VidorUviv (105W)", "1050", -1050},
        {"Sat (30W)", "300", -300},
        {"Sat (30.0 W)", "300", -300},
        {"Veltra-VidorUviv (105W)", "105E", 1050},   // said so in the position itself
        {"Veltra-VidorUviv (105W)", "192", 192},     // another position: the name is only a name
        {"Astra (19.2E)", "192", 192},
        {"No hint", "1050", 1050},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandardPositionTenths(c.name, c.position, *ParseOrbitalPosition(c.position)), c.tenths)
            << c.name << " / " << c.position;
    }
}

TEST(ExportFields, EveryWriterRefusesWhatItsFormatCannotHold) {
    const std::string line = "a\nb";
    const std::string control = "bad\x01name";
    EXPECT_EQ(FieldsProblem(true, control, nullptr),
              "XML cannot hold a character of the Satellite Name: nothing was written.");
    EXPECT_EQ(FieldsProblem(false, control, nullptr), std::nullopt);  // an ini line holds it
    EXPECT_EQ(FieldsProblem(false, line, nullptr),
              "An ini list cannot hold a character of the Satellite Name: nothing was written.");
    EXPECT_EQ(FieldsProblem(true, "ok", &control),
              "XML cannot hold a character of the Position: nothing was written.");
}

TEST(ExportReport, SaysWhatWasWrittenInEachFormat) {
    EXPECT_EQ(WroteReportText(96, "satellites.xml", kFormatXmlStandard),
              "Wrote 96 transponders to satellites.xml (xml-standard)");
    EXPECT_EQ(WroteReportText(1, "a.ini", kFormatIni), "Wrote 1 transponder to a.ini (ini)");
    using P = CarrierPolarisation;
    const SweptSpans swept{{P::Vertical, 10700000, 11900001}, {P::Vertical, 12000000, 12400000},
                           {P::CircularLeft, 3850000, 4200001}};
    EXPECT_EQ(UpdateQuestionText("mine.xml", -1050, 207, swept),
              "mine.xml is a satellites list. Update its 105.0W entry with this scan? Its transponders "
              "on V 10700\u201311900 MHz, V 12000\u201312399 MHz, L 3850\u20134200 MHz are replaced; its "
              "other transponders and its 207 other satellites stay as they are.");
    EXPECT_EQ(UpdateQuestionText("mine.xml", 130, 1, {}),
              "mine.xml is a satellites list. Update its 13.0E entry with this scan? The scan swept "
              "nothing, so none of its transponders is replaced; its 1 other satellite stays as it is.");
}

// Through the Output button: an existing list is updated, the line said on the status line.
TEST(SatellitesListUpdate, OutputOntoAListUpdatesItAndSaysSo) {
    ExportRig rig(8);
    const auto file = rig.dir.Path() / "mine.xml";
    WriteFile(file, kList);
    rig.form.SetText(ids::kSatName, "Mine");
    rig.form.SetText(ids::kPosition, "13.0E");
    const TransponderRecord found[] = {Carrier(970000, 27500, 7)};  // 10720 V, S2 QPSK 3/4
    rig.dialog.m_carriers.AddPass({8, 0, 9750, 0, 0}, found);
    rig.dialog.m_swept.StartScan();  // the low band's V pass, run to its end
    rig.dialog.m_swept.BeginPass({8, 0, 9750, 0, 0}, {0, 950000, 2150000, 1, 0});
    rig.dialog.m_swept.Completed();
    rig.Output(kFormatXmlStandard, file);
    EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{});
    const std::string after = ReadFile(file);
    const std::string list = kList;
    const std::size_t open = list.find('>', list.find("13.0E Hotbird")) + 1;
    EXPECT_EQ(after.substr(0, open), list.substr(0, open));
    EXPECT_EQ(after.substr(after.find("\t<sat name=\"9.0E")), list.substr(list.find("\t<sat name=\"9.0E")));
    const std::string line = "Updated 13.0E in " + file.string() +
                             ": 1 transponder (0 new, 2 gone, 1 changed); 2 other satellites kept";
    EXPECT_EQ(rig.dialog.m_exportReport, line);
    EXPECT_EQ(rig.form.GetText(ids::kStatus), line);
    ASSERT_EQ(rig.form.SaveRequests().size(), 1u);
    EXPECT_EQ(rig.form.SaveRequests()[0].existingQuestion(file.string()),
              "mine.xml is a satellites list. Update its 13.0E entry with this scan? Its transponders "
              "on V 10700\u201311900 MHz are replaced; its other transponders and its 2 other satellites "
              "stay as they are.");
}

}  // namespace
}  // namespace veltra::test
