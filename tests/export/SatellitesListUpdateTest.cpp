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

// The whole downlink of a universal LNB, on both linear polarisations.
const SweptSpans kBothPolarisations = {{P::Vertical, 10700000, 12750000}, {P::Horizontal, 10700000, 12750000}};

// Another satellite before and after, the scanned one in between with a comment of its own,
// with " />" as people's lists close their tags.
constexpr const char* kList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- kept: <sat position=\"130\"> in a comment -->\n"
    "<satellites>\n"
    "\t<sat name=\"19.2E Astra\" flags=\"1\" position=\"192\">\n"
    "\t\t<transponder frequency=\"10714000\" symbol_rate=\"22000000\" polarization=\"0\" fec_inner=\"5\" />\n"
    "\t</sat>\n"
    "\t<sat name=\"13.0E Hotbird\" flags=\"1\" position=\"130\">\n"
    "\t\t<transponder frequency=\"10719000\" symbol_rate=\"27500000\" polarization=\"1\" fec_inner=\"3\" system=\"0\" modulation=\"1\" />\n"
    "\t\t<!-- the feeds: mostly off -->\n"
    "\t\t<transponder frequency=\"10758000\" symbol_rate=\"29900000\" polarization=\"1\" fec_inner=\"3\" system=\"1\" modulation=\"2\" rolloff=\"0\" />\n"
    "\t\t<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" />\n"
    "\t</sat>\n"
    "\t<sat name=\"9.0E Eutelsat\" flags=\"1\" position=\"90\" />\n"
    "</satellites>\n";

std::vector<FoundCarrier> ScanOf13E() {
    return {
        // the same (1 MHz and 3 kS/s off, as tuners measure), the same but now FEC 2/3
        // (changed), a new one on the other polarisation of a listed frequency; 11000 H is gone
        At(10720000, 27497000, P::Vertical, DeliverySystem::DvbS, Modulation::Qpsk, CodeRate::R3_4),
        At(10758000, 29900000, P::Vertical, DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::R2_3),
        At(10758000, 22000000, P::Horizontal, DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::R3_4),
    };
}

std::string Replaced(std::string text, const std::string& was, const std::string& now) {
    const std::size_t at = text.find(was);
    EXPECT_NE(at, std::string::npos) << was;
    return at == std::string::npos ? text : text.replace(at, was.size(), now);
}

std::vector<std::size_t> Counts(const ListUpdateCounts& c) {
    return {c.transponders, c.added, c.gone, c.changed, c.otherSats};
}

// A line found again stays as it stands (measurement noise and all), a changed one gets the
// measured value only where it changed, a new one goes in frequency order, a gone one goes;
// the comment stays where it stood.
TEST(SatellitesListUpdate, ReplacesTheScannedEntryAndKeepsEveryOtherByte) {
    const std::string list = kList;
    const auto update = UpdateSatellitesList(list, {"ignored", 130, ScanOf13E(), kBothPolarisations});
    ASSERT_TRUE(update);
    std::string expected = Replaced(list, "polarization=\"1\" fec_inner=\"3\" system=\"1\" modulation=\"2\" rolloff",
                                    "polarization=\"1\" fec_inner=\"2\" system=\"1\" modulation=\"2\" rolloff");
    expected = Replaced(expected,
                        "\t\t<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" />\n",
                        "\t\t<transponder frequency=\"10758000\" symbol_rate=\"22000000\" polarization=\"0\" fec_inner=\"3\" system=\"1\" modulation=\"2\" />\n");
    EXPECT_EQ(update->bytes, expected);
    EXPECT_EQ(Counts(update->counts), (std::vector<std::size_t>{3, 1, 1, 1, 2}));
    EXPECT_EQ(UpdateReportText(update->counts, 130, "mine.xml"),
              "Updated 13.0E in mine.xml: 3 transponders (1 new, 1 gone, 1 changed); 2 other satellites kept");
}

// What no pass swept stays whatever the scan found: only lines of a swept polarisation within
// a swept span may go.
TEST(SatellitesListUpdate, OnlyTheSweptSpansAreReplaced) {
    const FoundCarrier carrier11000H =
        At(11000500, 27500000, P::Horizontal, DeliverySystem::DvbS, Modulation::Qpsk, CodeRate::R3_4);
    struct Case {
        SweptSpans swept;
        std::vector<FoundCarrier> carriers;
        std::vector<std::string> gone;  // frequencies of the lines that went
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{{P::Vertical, 10700000, 11700000}}, {}, {"10719000", "10758000"}},
        {{{P::Vertical, 10700000, 10758000}}, {}, {"10719000"}},  // the span's upper edge is outside
        {{{P::Horizontal, 10700000, 11700000}}, {carrier11000H}, {}},
        {{{P::CircularLeft, 10700000, 12750000}, {P::Horizontal, 11700000, 12750000}}, {}, {}},
        {kBothPolarisations, {carrier11000H}, {"10719000", "10758000"}},
    };
    const std::string list = kList;
    for (const Case& c : cases) {
        const auto update = UpdateSatellitesList(list, {"x", 130, c.carriers, c.swept});
        ASSERT_TRUE(update);
        std::string expected = list;
        for (const std::string& frequency : c.gone) {
            const std::size_t line = expected.find("\t\t<transponder frequency=\"" + frequency);
            expected.erase(line, expected.find('\n', line) + 1 - line);
        }
        EXPECT_EQ(update->bytes, expected) << c.swept.size() << " spans, gone " << c.gone.size();
        EXPECT_EQ(Counts(update->counts), (std::vector<std::size_t>{3 - c.gone.size(), 0, c.gone.size(), 0, 2}));
    }
}

// The streams of one carrier are lines of their own; the tuner sees the carrier once and
// knows nothing of its streams, and not always its FEC, system or modulation.
TEST(SatellitesListUpdate, StreamsAndWhatTheTunerCannotTellStay) {
    const std::string list =
        "<satellites>\n\t<sat name=\"9.0E\" flags=\"1\" position=\"90\">\n"
        "\t\t<transponder frequency=\"12111000\" symbol_rate=\"31400000\" polarization=\"1\" fec_inner=\"2\" system=\"1\" modulation=\"4\" is_id=\"1\" pls_mode=\"1\" pls_code=\"262140\" />\n"
        "\t\t<transponder frequency=\"12111000\" symbol_rate=\"31400000\" polarization=\"1\" fec_inner=\"2\" system=\"1\" modulation=\"4\" is_id=\"3\" pls_mode=\"1\" pls_code=\"262140\" />\n"
        "\t\t<transponder frequency=\"12226000\" symbol_rate=\"30000000\" polarization=\"1\" fec_inner=\"4\" system=\"1\" modulation=\"2\" is_id=\"10\" t2mi_plp_id=\"0\" />\n"
        "\t\t<transponder frequency=\"12226000\" symbol_rate=\"30000000\" polarization=\"1\" fec_inner=\"4\" system=\"1\" modulation=\"2\" is_id=\"20\" t2mi_plp_id=\"0\" />\n"
        "\t</sat>\n</satellites>\n";
    const SweptSpans swept = {{P::Vertical, 11700000, 12750000}};
    // 12111 with nothing known but its rate: the same; 12226 now 27500 kS/s: both streams'
    // rate rewritten, the FEC the tuner could not tell kept.
    const std::vector<FoundCarrier> carriers = {
        At(12111400, 31397000, P::Vertical, DeliverySystem::Unknown, Modulation::Unknown, CodeRate::Unknown),
        At(12226000, 27500000, P::Vertical, DeliverySystem::DvbS2, Modulation::Psk8, CodeRate::Unknown),
    };
    const auto update = UpdateSatellitesList(list, {"x", 90, carriers, swept});
    ASSERT_TRUE(update);
    std::string expected = list;
    for (const char* stream : {"10", "20"}) {
        expected = Replaced(expected, std::string("12226000\" symbol_rate=\"30000000\" polarization=\"1\" fec_inner=\"4\" system=\"1\" modulation=\"2\" is_id=\"") + stream,
                            std::string("12226000\" symbol_rate=\"27500000\" polarization=\"1\" fec_inner=\"4\" system=\"1\" modulation=\"2\" is_id=\"") + stream);
    }
    EXPECT_EQ(update->bytes, expected);
    EXPECT_EQ(Counts(update->counts), (std::vector<std::size_t>{4, 0, 0, 2, 0}));
}

// A new sat goes where the order of positions puts it, when the list keeps one.
TEST(SatellitesListUpdate, AddsAMissingSatInItsPlaceOrFillsAnEmptyOne) {
    struct Case {
        const char* list;
        int position;
        const char* expected;
    };
    const FoundCarrier one = At(11000000, 27500000, P::Horizontal, DeliverySystem::DvbS, Modulation::Qpsk, CodeRate::R3_4);
    const Case cases[] = {
        {"<satellites>\r\n  <sat name=\"A\" position=\"192\"/>\r\n</satellites>\r\n", 1050,
         "<satellites>\r\n  <sat name=\"A\" position=\"192\"/>\r\n"
         "  <sat name=\"N &amp; &quot;M&quot;\" flags=\"1\" position=\"1050\">\r\n"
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
        // west to east, as the common lists are kept: between its neighbours
        {"<satellites>\n\t<sat position=\"-300\"/>\n\t<sat position=\"192\"/>\n</satellites>\n", -1050,
         "<satellites>\n\t<sat name=\"N &amp; &quot;M&quot;\" flags=\"1\" position=\"-1050\">\n"
         "\t\t<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>\n"
         "\t</sat>\n\t<sat position=\"-300\"/>\n\t<sat position=\"192\"/>\n</satellites>\n"},
        {"<satellites><sat position=\"19.2E\"/><sat position=\"30W\"/></satellites>", 130,
         "<satellites><sat position=\"19.2E\"/><sat name=\"N &amp; &quot;M&quot;\" flags=\"1\" position=\"130\">\n\t"
         "<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>\n"
         "</sat><sat position=\"30W\"/></satellites>"},
        // in no order, or a position that does not read: at the end
        {"<satellites><sat position=\"192\"/><sat position=\"-300\"/><sat position=\"282\"/></satellites>", 130,
         "<satellites><sat position=\"192\"/><sat position=\"-300\"/><sat position=\"282\"/>\n"
         "<sat name=\"N &amp; &quot;M&quot;\" flags=\"1\" position=\"130\">\n\t"
         "<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>\n"
         "</sat>\n</satellites>"},
        {"<satellites><sat position=\"x\"/><sat position=\"192\"/></satellites>", 130,
         "<satellites><sat position=\"x\"/><sat position=\"192\"/>\n"
         "<sat name=\"N &amp; &quot;M&quot;\" flags=\"1\" position=\"130\">\n\t"
         "<transponder frequency=\"11000000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>\n"
         "</sat>\n</satellites>"},
    };
    for (const Case& c : cases) {
        const auto update = UpdateSatellitesList(c.list, {"N & \"M\"", c.position, {one}, {}});
        ASSERT_TRUE(update) << c.list;
        EXPECT_EQ(update->bytes, c.expected) << c.list;
    }
}

// A DOCTYPE may close with blanks after its internal subset, whose literals may hold "]>".
TEST(SatellitesListUpdate, ADoctypeWithAnInternalSubsetIsUpdated) {
    for (const char* doctype : {"<!DOCTYPE satellites [\n<!ENTITY e \"x\">\n] >\n",
                                "<!DOCTYPE satellites SYSTEM 'a>b' [<!ENTITY e \"]><sat position='130'/>\">]>\n"}) {
        const std::string list = std::string("<?xml version=\"1.0\"?>\n") + doctype +
                                 "<satellites>\n\t<sat name=\"&e;\" position=\"130\"/>\n</satellites>\n";
        const auto update = UpdateSatellitesList(list, {"x", 130, ScanOf13E(), kBothPolarisations});
        ASSERT_TRUE(update) << doctype;
        EXPECT_EQ(update->counts.added, 3u) << doctype;
        EXPECT_EQ(update->bytes.substr(0, list.rfind("/>")), list.substr(0, list.rfind("/>"))) << doctype;
    }
}

// A position written in another satellite's name is no position.
TEST(SatellitesListUpdate, APositionInsideANameDoesNotRedirectTheUpdate) {
    const std::string list =
        "<satellites>\n"
        "\t<sat name=\"Astra position='130'\" position=\"192\">\n"
        "\t\t<transponder frequency=\"10714000\" symbol_rate=\"22000000\" polarization=\"0\" />\n"
        "\t</sat>\n"
        "\t<sat name=\"Hotbird\" position=\"130\">\n\t</sat>\n"
        "</satellites>\n";
    const auto update = UpdateSatellitesList(list, {"x", 130, ScanOf13E(), kBothPolarisations});
    ASSERT_TRUE(update);
    const std::size_t hotbird = list.find("\t<sat name=\"Hotbird\"");
    EXPECT_EQ(update->bytes.substr(0, hotbird), list.substr(0, hotbird));
    EXPECT_EQ(Counts(update->counts), (std::vector<std::size_t>{3, 3, 0, 0, 1}));
    EXPECT_EQ(OtherSatellites(list, 130), 1u);
}

TEST(SatellitesListUpdate, ANameBeyondAsciiIsAReferenceInAFileOfAnotherEncoding) {
    const auto update = UpdateSatellitesList(
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<satellites>\n</satellites>\n",
        {"13\xC2\xB0" "E", 130, {}, {}});
    ASSERT_TRUE(update);
    EXPECT_NE(update->bytes.find("name=\"13&#176;E\""), std::string::npos) << update->bytes;
}

TEST(SatellitesListUpdate, WhatIsNoSatellitesListIsLeftToTheTemplate) {
    for (const char* bytes : {"<channels><sat position=\"130\"/></channels>", "<satellites><sat>",
                              "<satellites></satellites><satellites/>", "not xml at all", ""}) {
        EXPECT_FALSE(UpdateSatellitesList(bytes, {"x", 130, {}, {}})) << bytes;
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
    const auto update = UpdateSatellitesList(list, {"x", 130, {}, {}});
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
        {"<sat name=\"Astra position='130'\" position=\"192\">", "192"},
        {"<sat name='x\" position=\"130' position=\"192\">", "192"},
        {"<sat name=\"position=&quot;9&quot;\">", std::nullopt},
        {"<sat position=\"19.2\r\nE\">", "19.2 E"},  // a line end in a value reads as a blank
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
    rig.dialog.m_carriers.EndPass({8, 0, 9750, 0, 0}, found, true);
    rig.dialog.m_swept.StartScan();  // the low band's V pass, run to its end
    rig.dialog.m_swept.BeginPass({8, 0, 9750, 0, 0}, {0, 950000, 2150000, 1, 0});
    rig.dialog.m_swept.Completed();
    rig.Output(kFormatXmlStandard, file);
    EXPECT_EQ(rig.MessageTexts(), std::vector<std::string>{});
    // V 10700-11900 was swept: 10719 V is found again as DVB-S2 (only its system changes), 10758 V
    // is gone; the comment and the H line stay as they were.
    std::string expected = kList;
    const std::string gone =
        "\t\t<transponder frequency=\"10758000\" symbol_rate=\"29900000\" polarization=\"1\" fec_inner=\"3\" system=\"1\" modulation=\"2\" rolloff=\"0\" />\n";
    expected.erase(expected.find(gone), gone.size());
    const std::string was = "polarization=\"1\" fec_inner=\"3\" system=\"0\"";
    expected.replace(expected.find(was), was.size(), "polarization=\"1\" fec_inner=\"3\" system=\"1\"");
    EXPECT_EQ(ReadFile(file), expected);
    const std::string line = "Updated 13.0E in " + file.string() +
                             ": 2 transponders (0 new, 1 gone, 1 changed); 2 other satellites kept";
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
