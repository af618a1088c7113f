// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppPaths.h"
#include "core/Expected.h"
#include "scan/Lnb.h"  // PassLofMHz, which the exporters share with the scan
#include "export/XmlParse.h"
#include "scan/TransponderRecord.h"

namespace veltra {

// Which `sat` element receives the carriers: a new one, or the one that the scan's first pass
// added, which is the last of the pass file (the template's own satellites all come before it).
enum class SatElement { New, Added };

struct TemplateChoice {
    std::filesystem::path file;
    SatElement sat = SatElement::New;
};

// The document a pass save starts from: the installed template for the first save of a scan,
// else the pass file named by `sourceName`, whose added `sat` gathers the passes of a scan
// with several passes.
TemplateChoice PassSaveTemplate(const AppPaths& paths, const std::string& sourceName,
                                bool multiPass);
// The Output command starts from the pass file after a scan with several passes.
TemplateChoice OutputTemplate(const AppPaths& paths, bool multiPass);

// What one build adds: the fields of a new `sat` element and the carriers of the current pass.
struct SatellitesInput {
    std::string satName;
    std::string position;
    std::vector<TransponderRecord> records;
    std::int32_t lofMHz = 0;
    int polarisation = 0;
    int family = 0;
    int lnbType = kLnbUniversal;  // which way the oscillator converts
};

// Symbols per second; the combined group's drivers report kilosymbols.
std::string SymbolRateValue(int family, std::uint32_t symbolRate);

// Why the fields of a new `sat` cannot go into a document (a character that XML cannot hold),
// as the message for the user; nothing when they can. Texts that are no UTF-8 are read as
// Windows-1252 and can always go.
std::optional<std::string> SatFieldsProblem(const SatellitesInput& input);

// Loads the template and adds the carriers. Fails when the template cannot be loaded or has
// no place for them (a root other than `satellites`, no `sat` to extend), or when the fields of
// a new `sat` cannot be written, so that no corrupt document is ever written.
Expected<std::unique_ptr<XMLParse>> BuildSatellitesDocument(const XmlParseFactory& factory,
                                                            const TemplateChoice& choice,
                                                            const SatellitesInput& input);
// The same on a document already loaded from `choice.file` (a pass save hands its document to
// the next pass instead of reading the file back).
Expected<std::unique_ptr<XMLParse>> ExtendSatellitesDocument(std::unique_ptr<XMLParse> xml,
                                                             const TemplateChoice& choice,
                                                             const SatellitesInput& input);

}  // namespace veltra
