// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "export/ExportRig.h"
#include "export/PlatformXmlParse.h"
#include "export/SameXml.h"
#include "export/SatellitesDocument.h"

namespace veltra::test {
namespace {

// The declaration carries CR LF, so expectations that prefix it match the line ends the save
// writes.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// The worked example: high band, V, universal LNB with LOF 2 of 10600, family 8.
SatellitesInput WorkedExample() {
    // Each record's intermediate frequency is added to the 10600 MHz oscillator. So 1607000 kHz
    // gives 12207000 and 1684000 gives 12284000, and 27500 kS/s is written as 27500000.
    SatellitesInput input;
    input.satName = "Veltra-VidorUviv (105W)";
    input.position = "1050";
    input.records = {Carrier(1607000, 27500, 14), Carrier(1684000, 27500, 48)};
    input.lofMHz = PassLofMHz(0, 1, 9750, 10600);
    input.polarisation = 0;
    input.family = 8;
    return input;
}

// Builds from a template written into a fresh folder and returns the saved bytes.
std::string BuildAndSave(const std::string& templ, const SatellitesInput& input,
                         SatElement sat = SatElement::New) {
    // Each build gets its own folder, so the template and out.xml of one case cannot meet
    // another's.
    TempDir dir;
    WriteFile(dir.Path() / "template.xml", templ);
    auto document = BuildSatellitesDocument(MakePlatformXmlParse, {dir.Path() / "template.xml", sat}, input);
    // A failure comes back as text starting "build failed: " and nothing is saved. The refusal and
    // unusable-template tests compare against that prefix.
    if (!document) return "build failed: " + document.Error();
    if (!document.Value()->Save(dir.Path() / "out.xml")) return "save failed";
    return ReadFile(dir.Path() / "out.xml");
}

TEST(SatellitesDocument, WorkedExample) {
    const std::string appended =
        "<sat name=\"Veltra-VidorUviv (105W)\" flags=\"1\" position=\"1050\">\r\n"
        "\t\t<transponder frequency=\"12207000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\">\r\n"
        "</transponder><transponder frequency=\"12284000\" symbol_rate=\"27500000\" polarization=\"0\" fec_inner=\"3\">\r\n"
        "</transponder></sat>";
    EXPECT_SAME_XML(BuildAndSave(std::string(kDeclaration) + "<satellites/>\r\n", WorkedExample()),
                    std::string(kDeclaration) + "<satellites>" + appended + "</satellites>\r\n");
}

TEST(SatellitesDocument, FrequencyAndSymbolRatePerFamily) {
    struct Case {
        const char* what;
        int family;
        int lnbType;
        std::int32_t lofMHz;
        TransponderRecord record;
        const char* attributes;
    };
    // Universal LNB: 9750000 + 1200000 = 10950000 kHz. Family 27 reports kS/s, multiplied by 1000,
    // while family 20's record already holds S/s. C band subtracts: 5150000 - 1230000 = 3920000. A
    // 9000 MHz oscillator adds: 9000000 + 1734000 = 10734000.
    const Case cases[] = {
        {"combined group reports kS/s", 27, kLnbUniversal, 9750, Carrier(1200000, 27500),
         "frequency=\"10950000\" symbol_rate=\"27500000\""},
        {"others report S/s", 20, kLnbUniversal, 9750, {1200000, 27500000, 0, 1, 3},
         "frequency=\"10950000\" symbol_rate=\"27500000\""},
        {"C band subtracts", 8, kLnbCBand, 5150, Carrier(1230000),
         "frequency=\"3920000\" symbol_rate=\"27500000\""},
        {"Ku below 9750 adds", 8, kLnbUniversal, 9000, Carrier(1734000),
         "frequency=\"10734000\" symbol_rate=\"27500000\""},
    };
    for (const Case& c : cases) {
        SatellitesInput input = WorkedExample();
        input.family = c.family;
        input.lnbType = c.lnbType;
        input.lofMHz = c.lofMHz;
        input.records = {c.record};
        // Only these two attributes are searched for, so the others and their order do not affect
        // the case.
        EXPECT_NE(BuildAndSave("<satellites/>", input).find(c.attributes), std::string::npos) << c.what;
    }
}

TEST(SatellitesDocument, FieldsAsTypedWithReservedCharactersEscaped) {
    SatellitesInput input = WorkedExample();
    // '&', '"' and '<' must become references inside an attribute, while '>' is written as it
    // stands. The position is kept as typed, and with no records the sat holds only its line end
    // and indentation.
    input.satName = "Sat & \"Co\" <1>";
    input.position = "-30";
    input.records.clear();
    EXPECT_SAME_XML(BuildAndSave("<satellites/>", input),
                    "<satellites><sat name=\"Sat &amp; &quot;Co&quot; &lt;1>\" flags=\"1\" "
                    "position=\"-30\">\r\n\t\t</sat></satellites>\r\n");
}

// Texts from a settings file written on Windows come in its code page; a byte that is no UTF-8
// is read as Windows-1252. What XML cannot hold at all is refused, naming the field.
TEST(SatellitesDocument, FieldTextsAreWrittenAsXmlCanHoldThemOrRefused) {
    struct Case {
        const char* what;
        const char* satName;
        const char* position;
        const char* written;  // the sat's start tag; nullptr: refused
        const char* refusal;
    };
    // Bytes that are not UTF-8 are converted to UTF-8, while valid UTF-8 passes through unchanged.
    // Control characters and U+FFFF are refused with a message naming the field.
    const Case cases[] = {
        {"Windows-1252 degree sign", "13\xB0" "E", "130",
         "<sat name=\"13\xC2\xB0" "E\" flags=\"1\" position=\"130\">", nullptr},
        {"Windows-1252 euro and quotes", "\x80 \x93x\x94", "1",
         "<sat name=\"\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D\" flags=\"1\" position=\"1\">", nullptr},
        {"UTF-8 stays", "13\xC2\xB0" "E", "130",
         "<sat name=\"13\xC2\xB0" "E\" flags=\"1\" position=\"130\">", nullptr},
        {"control character in the name", "Sat\x01", "130", nullptr,
         "XML cannot hold a character of the Satellite Name: nothing was written."},
        {"control character in the position", "Sat", "13\x1B", nullptr,
         "XML cannot hold a character of the Position: nothing was written."},
        {"U+FFFF in the name", "Sat\xEF\xBF\xBF", "130", nullptr,
         "XML cannot hold a character of the Satellite Name: nothing was written."},
    };
    for (const Case& c : cases) {
        SatellitesInput input = WorkedExample();
        input.satName = c.satName;
        input.position = c.position;
        const std::string saved = BuildAndSave("<satellites/>", input);
        // A null `written` marks a case that must be refused.
        if (c.written) {
            EXPECT_NE(saved.find(c.written), std::string::npos) << c.what << ": " << saved;
            // The project's own loader is a strict reader: it takes back what was written.
            TempDir dir;
            WriteFile(dir.Path() / "back.xml", saved);
            // Reloading the saved bytes shows that the converted text is well-formed to a strict
            // reader.
            EXPECT_TRUE(MakePlatformXmlParse()->Load(dir.Path() / "back.xml")) << c.what;
        } else {
            // The whole text is compared, so both the refusal wording and the absence of any saved
            // output are checked.
            EXPECT_EQ(saved, std::string("build failed: ") + c.refusal) << c.what;
        }
    }
}

// The template's own sat name is converted from its declared code page, the declaration is
// rewritten as UTF-8, and the new sat follows it.
TEST(SatellitesDocument, TemplateDeclaredInWindows1252IsReadAndWrittenAsUtf8) {
    const std::string templ =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
        "<satellites><sat name=\"13\xB0" "E \x80\" flags=\"1\" position=\"130\"/></satellites>\r\n";
    SatellitesInput input = WorkedExample();
    input.records.clear();
    EXPECT_SAME_XML(BuildAndSave(templ, input),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<satellites>"
                    "<sat name=\"13\xC2\xB0" "E \xE2\x82\xAC\" flags=\"1\" position=\"130\"/>"
                    "<sat name=\"Veltra-VidorUviv (105W)\" flags=\"1\" position=\"1050\">\r\n\t\t</sat>"
                    "</satellites>\r\n");
}

TEST(SatellitesDocument, UnusableTemplatesFailInsteadOfWritingAnything) {
    struct Case {
        const char* what;
        const char* templ;
        SatElement sat;
    };
    // In Added mode the template must already hold a sat element, so a template without one fails.
    const Case cases[] = {
        {"not well-formed", "<satellites><sat></satellites>", SatElement::New},
        {"root of another name", "<transponders/>", SatElement::New},
        {"pass file without sat", "<satellites><other/></satellites>", SatElement::Added},
    };
    for (const Case& c : cases) {
        // Calling rfind at position 0 tests only for the prefix, whatever error follows it.
        EXPECT_EQ(BuildAndSave(c.templ, WorkedExample(), c.sat).rfind("build failed", 0), 0u) << c.what;
    }
}

}  // namespace
}  // namespace veltra::test
