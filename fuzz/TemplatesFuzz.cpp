// SPDX-License-Identifier: MIT
// Arbitrary files as the installed template Profile/satellites.xml and the XML pass file
// Temp/1.xml, through a pass save and the Output command's XML branch.
// Invariant: the command either says "Load Config error!" and writes nothing, or writes a
// document that a strict parser finds well-formed and whose `sat` element ends with every
// carrier of the pass; the template is never written, and Output leaves the pass file alone.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "XmlFiles.h"
#include "core/ControlIds.h"
#include "core/VirtualClock.h"
#include "export/OutputCommand.h"
#include "export/SatellitesPassSaver.h"
#include "headless/HeadlessForm.h"
#include "scan/FormExchange.h"
#include "scan/Lnb.h"
#include "scan/Naming.h"

namespace veltra::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kFamilies[] = {8, 19, 20, 17};
const TransponderRecord kRecords[] = {
    {1200000, 27500, 14, 1, 2}, {1200999, 22000000, 48, 3, 7}, {1850000, 100001, 0, 0, 0}};

void CheckDocument(const std::string& bytes) {
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "out.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    Check(doc != nullptr, "written document is well-formed", bytes.substr(0, 200));
    xmlNode* root = xmlDocGetRootElement(doc);
    Check(root && xmlStrcmp(root->name, reinterpret_cast<const xmlChar*>("satellites")) == 0,
          "root is satellites");
    const auto sats = Elements(root, "sat");
    Check(!sats.empty(), "a sat element");
    // A new sat goes last; so does the one a scan's first pass added, which later passes extend.
    const auto transponders = Elements(sats.back(), "transponder");
    constexpr std::size_t n = std::size(kRecords);
    Check(transponders.size() >= n, "every carrier written");
    for (std::size_t i = 0; i < n; ++i) {
        xmlNode* t = transponders[transponders.size() - n + i];
        Check(Attribute(t, "frequency") == std::to_string(DownlinkFrequencyKHz(kLnbUniversal, 9750, kRecords[i].ifOffsetKHz)),
              "carrier frequency in order");
        Check(Attribute(t, "polarization") == "1", "carrier polarisation");
    }
    xmlFreeDoc(doc);
}

struct Export {
    VirtualClock clock;
    HeadlessForm form{clock};
    ProcessState process;
    DialogState dialog;
    AppPaths paths;
};

void Prepare(Export& e, std::uint8_t flags) {
    const fs::path dir = ScratchDir();
    e.paths = {dir, dir / "config.ini", dir / "zuredoz.log", dir / "Profile" / "satellites.xml", dir / "Temp"};
    fs::create_directories(e.paths.templateFile.parent_path());
    fs::create_directories(e.paths.tempDir);
    e.process.tunerFamily = kFamilies[(flags >> 3) & 3];
    for (int i = 0; i < 3; ++i) e.form.InsertComboItem(ids::kLnbType, i, "lnb");
    e.form.InsertComboItem(ids::kOutFormat, 0, "ini");
    e.form.InsertComboItem(ids::kOutFormat, 1, "xml");
    e.form.SetComboSelection(ids::kLnbType, 0);
    e.form.SetComboSelection(ids::kOutFormat, 1);
    e.dialog.m_lof1 = 9750;
    e.dialog.m_lof2 = 10600;
    e.dialog.m_satName = "Sat & \"<name>\"";
    e.dialog.m_position = "-30";
    e.dialog.m_pol = 1;
    e.dialog.m_multiPass = (flags & 1) != 0;
    e.dialog.m_resultBlock.count = static_cast<std::int32_t>(std::size(kRecords));
    std::copy(std::begin(kRecords), std::end(kRecords), e.dialog.m_resultBlock.records.begin());
    WriteForm(e.form, e.dialog);
}

}  // namespace
}  // namespace veltra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltra;
    using namespace veltra::fuzz;
    if (size < 2) return 0;
    const std::uint8_t flags = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = rest.size() * data[1] / 255;
    Export e;
    Prepare(e, flags);
    WriteAll(e.paths.templateFile, rest.substr(0, split));
    WriteAll(e.paths.tempDir / "1.xml", rest.substr(split));
    const fs::path out = ScratchDir() / "out.xml";
    std::error_code ec;
    fs::remove(out, ec);

    if (flags & 2) {
        SatellitesPassSaver saver(e.form, e.dialog, e.process, e.paths);
        saver.SavePassXml((flags & 4) ? "1.xml" : "", "1.xml");
    }
    const std::string passFile = ReadAll(e.paths.tempDir / "1.xml");
    e.form.QueueSaveAnswer(out.string());
    OutputCommand(e.form, e.dialog, e.process, e.paths).OnOutput();

    Check(ReadAll(e.paths.templateFile) == rest.substr(0, split), "the template is only read");
    Check(ReadAll(e.paths.tempDir / "1.xml") == passFile, "Output leaves the pass file alone");
    const auto messages = e.form.Messages();
    if (!messages.empty()) {
        // A template refused for its size or depth is named below the message.
        Check(messages.size() == 1 && messages[0].text.starts_with("Load Config error!"),
              "only the load error", messages[0].text);
        Check(!fs::exists(out), "nothing written after the load error");
        return 0;
    }
    CheckDocument(ReadAll(out));
    return 0;
}
