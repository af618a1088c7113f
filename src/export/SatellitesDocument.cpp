// SPDX-License-Identifier: MIT
#include "export/SatellitesDocument.h"

#include <utility>

#include "core/Utf8Path.h"
#include "export/ExportInputs.h"
#include "export/ExportTexts.h"
#include "export/FecTables.h"
#include "export/XmlText.h"
#include "scan/Naming.h"
#include "scan/PassSaver.h"

namespace veltra {
namespace {

// Written after a new sat's start tag, so that its first transponder begins on its own line,
// indented two tabs.
constexpr const char* kSatIndent = "\r\n\t\t";
constexpr const char* kTransponderEnd = "\r\n";

// Gives back the empty node when the element cannot be created, and the caller reports that as a
// missing sat element.
XMLNode NewSat(XMLParse& xml, XMLNode root, const SatellitesInput& input) {
    const XMLNode sat = xml.CreateElement(root, "sat");
    if (!sat) return sat;
    xml.SetAttribute(sat, "name", Utf8FromUserText(input.satName));
    xml.SetAttribute(sat, "flags", "1");
    xml.SetAttribute(sat, "position", Utf8FromUserText(input.position));
    xml.AppendText(sat, kSatIndent);
    return sat;
}

// Adds one transponder per record, in record order; with no records the sat stays as it is. The
// polarisation is the same for the whole pass, so its text is made once, before the loop.
void AddTransponders(XMLParse& xml, XMLNode sat, const SatellitesInput& input) {
    const std::string polarization = std::to_string(input.polarisation);
    for (const TransponderRecord& record : input.records) {
        const XMLNode transponder = xml.CreateElement(sat, "transponder");
        // The downlink frequency follows from the LNB's conversion type, its oscillator and the
        // record's IF offset.
        const std::int32_t frequency =
            DownlinkFrequencyKHz(input.lnbType, input.lofMHz, record.ifOffsetKHz);
        xml.SetAttribute(transponder, "frequency", std::to_string(frequency));
        xml.SetAttribute(transponder, "symbol_rate", SymbolRateValue(input.family, record.symbolRate));
        xml.SetAttribute(transponder, "polarization", polarization);
        xml.SetAttribute(transponder, "fec_inner", FecInnerText(input.family, record));
        xml.AppendText(transponder, kTransponderEnd);
    }
}

}  // namespace

TemplateChoice PassSaveTemplate(const AppPaths& paths, const std::string& sourceName,
                                bool multiPass) {
    // An empty source name marks the first save of a scan, which always starts a new sat, even
    // when the scan has several passes.
    if (sourceName.empty()) return {paths.templateFile, SatElement::New};
    // Later saves read the named pass file; only a scan with several passes extends the sat its
    // first pass added.
    return {paths.tempDir / sourceName, multiPass ? SatElement::Added : SatElement::New};
}

TemplateChoice OutputTemplate(const AppPaths& paths, bool multiPass) {
    if (multiPass) return {paths.tempDir / kPassFileName, SatElement::Added};
    return {paths.templateFile, SatElement::New};
}

std::string SymbolRateValue(int family, std::uint32_t symbolRate) {
    // The combined group reports kilosymbols, so 27500 becomes 27500000; other families pass
    // through unchanged.
    const std::uint32_t perSecond = IsCombinedGroup(family) ? symbolRate * 1000u : symbolRate;
    return std::to_string(static_cast<std::int32_t>(perSecond));
}

std::optional<std::string> SatFieldsProblem(const SatellitesInput& input) {
    return FieldsProblem(true, input.satName, &input.position);
}

Expected<std::unique_ptr<XMLParse>> BuildSatellitesDocument(const XmlParseFactory& factory,
                                                            const TemplateChoice& choice,
                                                            const SatellitesInput& input) {
    using Result = Expected<std::unique_ptr<XMLParse>>;
    // The fields are checked before loading, so that a document that could not be written is never
    // loaded.
    if (choice.sat == SatElement::New) {
        if (auto problem = SatFieldsProblem(input)) return Result::Failure(*problem);
    }
    std::unique_ptr<XMLParse> xml = factory();
    // A null parser from the factory is reported the same way as a failed load.
    if (!xml || !xml->Load(choice.file))
        return Result::Failure(LoadFailureText(xml.get(), choice.file));
    return ExtendSatellitesDocument(std::move(xml), choice, input);
}

Expected<std::unique_ptr<XMLParse>> ExtendSatellitesDocument(std::unique_ptr<XMLParse> xml,
                                                             const TemplateChoice& choice,
                                                             const SatellitesInput& input) {
    using Result = Expected<std::unique_ptr<XMLParse>>;
    // The check is repeated here because a kept document reaches this function without going
    // through the build.
    if (choice.sat == SatElement::New) {
        if (auto problem = SatFieldsProblem(input)) return Result::Failure(*problem);
    }
    const XMLNode root = xml->Find({}, "satellites");
    if (!root) return Result::Failure("no satellites root in " + Utf8FromPath(choice.file));
    const XMLNode sat = choice.sat == SatElement::New ? NewSat(*xml, root, input)
                                                      : xml->FindLast(root, "sat");
    if (!sat) return Result::Failure("no sat element in " + Utf8FromPath(choice.file));
    AddTransponders(*xml, sat, input);
    return Result(std::move(xml));
}

}  // namespace veltra
