// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "export/SatellitesListUpdate.h"

namespace veltra {

// What people are told once an export is written.

// "13.0E", "105.0W".
std::string PositionLabel(int positionTenths);

// "Wrote 96 transponders to satellites.xml (xml-standard)"; `format` is the Output Format
// index.
std::string WroteReportText(std::size_t transponders, const std::string& file, int format);

// "Updated 13.0E in mine.xml: 73 transponders (2 new, 1 gone, 4 changed); 207 other
// satellites kept"
std::string UpdateReportText(const ListUpdateCounts& counts, int positionTenths,
                             const std::string& file);

// What the save dialog asks, in place of replacing, when pointed at a satellites list.
std::string UpdateQuestionText(const std::string& file, int positionTenths, std::size_t otherSats);

}  // namespace veltra
