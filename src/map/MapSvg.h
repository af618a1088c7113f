// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "map/MapLayout.h"

namespace veltra::map {

inline constexpr double kSvgWidth = 1200;
inline constexpr double kSvgHeight = 320;

// The scene as an SVG document; each carrier's bar is a rect of class "carrier" whose title
// element holds its row's texts (a browser shows it on hover).
std::string MapSvgText(const MapScene& scene);

}  // namespace veltra::map
