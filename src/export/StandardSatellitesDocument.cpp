// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "core/Utf8Path.h"
#include "export/OrbitalPosition.h"
#include "export/StandardCodes.h"
#include "export/StandardExport.h"
#include "export/TemplateText.h"

namespace veltra {
namespace {

// The community files' layout: one element a line, a tab for each level, in the line ends of
// the template.
struct Layout {
    // Set to CR LF when the template has any CR LF anywhere; otherwise LF.
    std::string lineEnd = "\n";
    bool rootEndsOnOwnLine = false;  // "...\n</satellites>": a new sat needs no line end before it
};

// Reads the template's bytes a second time, apart from Load; when they cannot be read, the
// defaults stand: LF line ends and a root that does not close on its own line.
Layout LayoutOf(const std::filesystem::path& templateFile) {
    Layout layout;
    std::string bytes;
    if (!ReadTemplateBytes(templateFile, bytes)) return layout;
    if (bytes.find("\r\n") != std::string::npos) layout.lineEnd = "\r\n";
    const std::size_t close = bytes.rfind("</satellites");
    // The last "</satellites" counts; `close > 0` keeps the index before it in range.
    layout.rootEndsOnOwnLine = close != std::string::npos && close > 0 && bytes[close - 1] == '\n';
    return layout;
}

void AddTransponder(XMLParse& xml, XMLNode sat, const FoundCarrier& carrier) {
    const XmlCodes codes = XmlCodesOf(carrier);
    const XMLNode transponder = xml.CreateElement(sat, "transponder");
    xml.SetAttribute(transponder, "frequency", std::to_string(carrier.frequencyKHz));
    xml.SetAttribute(transponder, "symbol_rate", std::to_string(carrier.symbolRate));
    xml.SetAttribute(transponder, "polarization", std::to_string(codes.polarization));
    xml.SetAttribute(transponder, "fec_inner", std::to_string(codes.fecInner));
    xml.SetAttribute(transponder, "system", std::to_string(codes.system));
    xml.SetAttribute(transponder, "modulation", std::to_string(codes.modulation));
}

void FillSat(XMLParse& xml, XMLNode sat, const StandardExportInput& input, const Layout& layout) {
    // Removes the old transponders and the text between them. With two carriers the sat becomes
    // "\n\t\t<transponder/>\n\t\t<transponder/>\n\t", so its end tag lines up one tab in; with no
    // carriers it is left empty.
    xml.RemoveChildren(sat);
    for (const FoundCarrier& carrier : input.carriers) {
        xml.AppendText(sat, layout.lineEnd + "\t\t");
        AddTransponder(xml, sat, carrier);
    }
    if (!input.carriers.empty()) xml.AppendText(sat, layout.lineEnd + "\t");
}

XMLNode SatAtPosition(XMLParse& xml, XMLNode root, int positionTenths) {
    for (XMLNode sat = xml.Find(root, "sat"); sat; sat = xml.FindNext(sat, "sat")) {
        const auto position = xml.GetAttribute(sat, "position");
        // The first sat whose parsed position equals the input's wins; a sat without a position
        // attribute is passed over.
        if (position && ParseOrbitalPosition(*position) == positionTenths) return sat;
    }
    return {};
}

XMLNode NewSat(XMLParse& xml, XMLNode root, const StandardExportInput& input, const Layout& layout) {
    // When the root already closes on its own line, only the tab is added; the line end after the
    // sat keeps "</satellites>" on a line of its own.
    xml.AppendText(root, (layout.rootEndsOnOwnLine ? "" : layout.lineEnd) + "\t");
    const XMLNode sat = xml.CreateElement(root, "sat");
    // Returns the empty node when the element cannot be made, which the caller turns into a
    // failure.
    if (!sat) return sat;
    xml.SetAttribute(sat, "name", input.satName);
    xml.SetAttribute(sat, "flags", "1");
    xml.SetAttribute(sat, "position", std::to_string(input.positionTenths));
    xml.AppendText(root, layout.lineEnd);
    return sat;
}

}  // namespace

Expected<std::unique_ptr<XMLParse>> BuildStandardSatellitesDocument(
    const XmlParseFactory& factory, const std::filesystem::path& templateFile,
    const StandardExportInput& input) {
    using Result = Expected<std::unique_ptr<XMLParse>>;
    std::unique_ptr<XMLParse> xml = factory();
    // A factory that gives no parser fails here the same way a template that will not load does.
    if (!xml || !xml->Load(templateFile))
        return Result::Failure(LoadFailureText(xml.get(), templateFile));
    const XMLNode root = xml->Find({}, "satellites");
    if (!root) return Result::Failure("no satellites root in " + Utf8FromPath(templateFile));
    // Taken only after the root is found, so a rejected template is not read for its layout.
    const Layout layout = LayoutOf(templateFile);
    XMLNode sat = SatAtPosition(*xml, root, input.positionTenths);
    if (!sat) sat = NewSat(*xml, root, input, layout);
    if (!sat) return Result::Failure("cannot add a sat to " + Utf8FromPath(templateFile));
    FillSat(*xml, sat, input, layout);
    return Result(std::move(xml));
}

}  // namespace veltra
