#include <gtest/gtest.h>

#include "export/ExportRig.h"
#include "export/PlatformXmlParse.h"
#include "export/SameXml.h"
#include "export/SatellitesDocument.h"

namespace veltra::test {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// The worked example: high band, V, universal LNB with LOF 2 of 10600, family 8.
SatellitesInput WorkedExample() {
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
    TempDir dir;
    WriteFile(dir.Path() / "template.xml", templ);
    auto document = BuildSatellitesDocument(MakePlatformXmlParse, {dir.Path() / "template.xml", sat}, input);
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
        std::int32_t lofMHz;
        TransponderRecord record;
        const char* attributes;
    };
    const Case cases[] = {
        {"combined group reports kS/s", 27, 9750, Carrier(1200000, 27500),
         "frequency=\"10950000\" symbol_rate=\"27500000\""},
        {"others report S/s", 20, 9750, {1200000, 27500000, 0, 1, 3},
         "frequency=\"10950000\" symbol_rate=\"27500000\""},
        {"C band subtracts", 8, 5150, Carrier(1230000),
         "frequency=\"3920000\" symbol_rate=\"27500000\""},
    };
    for (const Case& c : cases) {
        SatellitesInput input = WorkedExample();
        input.family = c.family;
        input.lofMHz = c.lofMHz;
        input.records = {c.record};
        EXPECT_NE(BuildAndSave("<satellites/>", input).find(c.attributes), std::string::npos) << c.what;
    }
}

TEST(SatellitesDocument, FieldsAsTypedWithReservedCharactersEscaped) {
    SatellitesInput input = WorkedExample();
    input.satName = "Sat & \"Co\" <1>";
    input.position = "-30";
    input.records.clear();
    EXPECT_SAME_XML(BuildAndSave("<satellites/>", input),
                    "<satellites><sat name=\"Sat &amp; &quot;Co&quot; &lt;1>\" flags=\"1\" "
                    "position=\"-30\">\r\n\t\t</sat></satellites>\r\n");
}

TEST(SatellitesDocument, UnusableTemplatesFailInsteadOfWritingAnything) {
    struct Case {
        const char* what;
        const char* templ;
        SatElement sat;
    };
    const Case cases[] = {
        {"not well-formed", "<satellites><sat></satellites>", SatElement::New},
        {"root of another name", "<transponders/>", SatElement::New},
        {"pass file without sat", "<satellites><other/></satellites>", SatElement::FirstExisting},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildAndSave(c.templ, WorkedExample(), c.sat).rfind("build failed", 0), 0u) << c.what;
    }
}

}  // namespace
}  // namespace veltra::test
