// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Expected.h"
#include "export/XmlParse.h"
#include "scan/FoundCarrier.h"
#include "scan/SweptSpan.h"

namespace veltra {

// What a standard export writes: one satellite and its carriers, each once, in list order.
struct StandardExportInput {
    std::string satName;
    int positionTenths = 0;  // east positive
    std::vector<FoundCarrier> carriers;
    // What the scan looked at. Updating an existing list replaces only the transponders that
    // lie in one of these spans on their polarisation; everything else stays as it was.
    SweptSpans swept;
};

// The satellites.xml of the set-top boxes, over the template: the first `sat` at the same
// position gets the carriers in place of its own transponders (its attributes and everything
// else in the file kept), or a new `sat` is added at the end. Fails when the template cannot be
// loaded or has no `satellites` root, so that no corrupt document is ever written.
Expected<std::unique_ptr<XMLParse>> BuildStandardSatellitesDocument(
    const XmlParseFactory& factory, const std::filesystem::path& templateFile,
    const StandardExportInput& input);

// The six-field ini list, with LF line ends (written with CR LF): [SATTYPE] with the position
// as four digits and the name, [DVB] with the count and N=MHz,pol,kS/s,FEC,system,modulation.
std::string BuildStandardIniText(const StandardExportInput& input);

}  // namespace veltra
