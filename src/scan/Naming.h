// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "scan/TransponderRecord.h"

namespace veltra {

// Which name table reads a tuner family's records.
enum class NamingGroup { None, Combined, Extended, Basic };

NamingGroup GroupOfFamily(int family);
inline bool IsCombinedGroup(int family) { return GroupOfFamily(family) == NamingGroup::Combined; }

std::string FrequencyText(std::int32_t frequencyKHz);
std::string SymbolRateText(std::uint32_t symbolRate);
std::string PolarisationText(int polarisation);
std::string ModeText(int family, const TransponderRecord& record);

std::string ModeTextCombined(std::uint32_t modcod);
std::string ModeTextExtended(std::uint32_t system, std::uint32_t modcod, std::uint32_t dvbsFec);
std::string ModeTextBasic(std::uint32_t system, std::uint32_t modcod, std::uint32_t dvbsFec);

}  // namespace veltra
