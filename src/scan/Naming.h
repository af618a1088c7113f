// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "scan/CarrierMode.h"
#include "scan/TransponderRecord.h"

namespace veltra {

// Which name table reads a tuner family's records.
enum class NamingGroup { None, Combined, Extended, Basic };

NamingGroup GroupOfFamily(int family);
inline bool IsCombinedGroup(int family) { return GroupOfFamily(family) == NamingGroup::Combined; }

std::string FrequencyText(std::int32_t frequencyKHz);
std::string SymbolRateText(std::uint32_t symbolRate);
std::string PolarisationText(int polarisation);

// A record's mode as the list names it, and what that name means. One table holds both, so
// the text shown and the mode the map and the exports use cannot disagree.
struct ModeName {
    const char* text = "";
    CarrierMode mode;
};

// The name of a record from a driver of the given tuner family: "NULL" for codes its group's
// table does not name, "" for a family without a table (or a basic-group system code that
// names no system).
ModeName ModeNameOf(int family, const TransponderRecord& record);
std::string ModeText(int family, const TransponderRecord& record);

}  // namespace veltra
