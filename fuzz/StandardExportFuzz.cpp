// SPDX-License-Identifier: MIT
// Arbitrary files as the satellites template of the standard satellites.xml export, through the
// export's entry point and the save the Output command makes of it.
// Invariant: the export either fails (nothing to save) or gives a document that a strict parser
// finds well-formed, whose first sat at the scanned position holds exactly the scan's carriers,
// in order; the template is only read.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "XmlFiles.h"
#include "export/OrbitalPosition.h"
#include "export/PlatformXmlParse.h"
#include "export/StandardExport.h"

namespace veltra::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kPositions[] = {192, -30, 0, 1800};

std::vector<FoundCarrier> Carriers() {
    std::vector<FoundCarrier> carriers(3);
    const std::int64_t frequencies[] = {10744000, 11362000, 12188000};
    for (std::size_t i = 0; i < carriers.size(); ++i) {
        carriers[i].frequencyKHz = frequencies[i];
        carriers[i].symbolRate = 22000000 + i * 1000;
        carriers[i].polarisation =
            i % 2 == 0 ? CarrierPolarisation::Vertical : CarrierPolarisation::Horizontal;
    }
    return carriers;
}

void CheckDocument(const std::string& bytes, int position,
                   const std::vector<FoundCarrier>& carriers) {
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "out.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                    XML_PARSE_HUGE);
    Check(doc != nullptr, "written document is well-formed", bytes.substr(0, 200));
    xmlNode* root = xmlDocGetRootElement(doc);
    Check(root && xmlStrcmp(root->name, reinterpret_cast<const xmlChar*>("satellites")) == 0,
          "root is satellites");
    std::vector<xmlNode*> scanned;
    for (xmlNode* sat : Elements(root, "sat")) {
        if (ParseOrbitalPosition(Attribute(sat, "position")) == position) scanned.push_back(sat);
    }
    Check(!scanned.empty(), "a sat at the scanned position");
    // The first sat at the position is the one replaced; a template may hold more.
    const auto transponders = Elements(scanned.front(), "transponder");
    Check(transponders.size() == carriers.size(), "exactly the scan's carriers");
    for (std::size_t i = 0; i < carriers.size(); ++i) {
        Check(Attribute(transponders[i], "frequency") == std::to_string(carriers[i].frequencyKHz),
              "carrier frequency in order");
        Check(Attribute(transponders[i], "symbol_rate") == std::to_string(carriers[i].symbolRate),
              "carrier symbol rate");
    }
    xmlFreeDoc(doc);
}

void ExportOver(int position, const std::string& text) {
    const fs::path templateFile = ScratchDir() / "satellites.xml";
    const fs::path out = ScratchDir() / "out.xml";
    WriteAll(templateFile, text);
    std::error_code ec;
    fs::remove(out, ec);
    const StandardExportInput input{"Sat & \"<name>\"", position, Carriers(), {}};
    const auto document =
        BuildStandardSatellitesDocument(MakePlatformXmlParse, templateFile, input);
    Check(ReadAll(templateFile) == text, "the template is only read");
    if (!document) return;
    Check(document.Value()->Save(out), "a built document is saved");
    CheckDocument(ReadAll(out), position, input.carriers);
}

}  // namespace
}  // namespace veltra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 1) {
        veltra::fuzz::ExportOver(veltra::fuzz::kPositions[data[0] & 3],
                                 std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    return 0;
}

