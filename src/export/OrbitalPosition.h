// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltra {

// An orbital position as people type it, in signed tenths of a degree, east positive: tenths
// as they stand ("192", "-1050"), or degrees with an optional decimal and an optional
// hemisphere ("19.2E", "19.2 E", "105W", "105.0W", "13,0E"). Nothing for a text that reads
// like no position or lies beyond 180 degrees.
std::optional<int> ParseOrbitalPosition(std::string_view text);

// The position the standard formats write: a Position of bare tenths ("1050") whose
// Satellite Name says where the satellite is, in parentheses with a hemisphere ("... (105W)"),
// takes the name's side of the sky when both name the same degrees. So the defaults, written
// long before there were formats that read a sign, mean 105.0 West.
int StandardPositionTenths(std::string_view satName, std::string_view position, int parsedTenths);

// The standard ini's position: four digits of tenths, west counted as 3600 - x.
std::string IniPositionText(int tenths);

// What the user is told when the Position field reads like no position (texts::kPositionRefused).
std::string PositionRefusalText(const std::string& position);

}  // namespace veltra
