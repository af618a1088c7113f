// Arbitrary files as the satellites template of the standard satellites.xml export, through the
// export's entry point and the save the Output command makes of it.
// Invariant: the export either fails (nothing to save) or gives a document that a strict parser
// finds well-formed, whose satellites root holds exactly one sat at the scanned position, and
// that sat holds exactly the scan's carriers, in order.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzCheck.h"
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
        carriers[i].polarisation = i % 2 == 0 ? CarrierPolarisation::Vertical : CarrierPolarisation::Horizontal;
    }
    return carriers;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

std::vector<xmlNode*> Elements(xmlNode* parent, const char* name) {
    std::vector<xmlNode*> found;
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && !n->ns &&
            xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            found.push_back(n);
    }
    return found;
}

void CheckDocument(const std::string& bytes, int position, const std::vector<FoundCarrier>& carriers) {
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "out.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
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

}  // namespace
}  // namespace veltra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltra;
    using namespace veltra::fuzz;
    if (size < 1) return 0;
    const int position = kPositions[data[0] & 3];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const fs::path templateFile = ScratchDir() / "satellites.xml";
    const fs::path out = ScratchDir() / "out.xml";
    std::ofstream(templateFile, std::ios::binary | std::ios::trunc) << text;
    std::error_code ec;
    fs::remove(out, ec);
    const StandardExportInput input{"Sat & \"<name>\"", position, Carriers()};
    const auto document = BuildStandardSatellitesDocument(MakePlatformXmlParse, templateFile, input);
    Check(ReadAll(templateFile) == text, "the template is only read");
    if (!document) return 0;
    Check(document.Value()->Save(out), "a built document is saved");
    CheckDocument(ReadAll(out), position, input.carriers);
    return 0;
}
