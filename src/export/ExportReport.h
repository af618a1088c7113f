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

// "V 10700–11900 MHz, H 11550–12750 MHz": what a scan swept, one entry per polarisation and
// span; empty when it swept nothing.
std::string SweptText(const SweptSpans& swept);

// What the save dialog asks, in place of replacing, when pointed at a satellites list: the
// entry's transponders that the scan swept are what changes.
std::string UpdateQuestionText(const std::string& file, int positionTenths, std::size_t otherSats,
                               const SweptSpans& swept);

}  // namespace veltra
