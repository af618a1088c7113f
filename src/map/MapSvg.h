// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "map/MapLayout.h"

namespace veltra::map {

// The canvas the map is laid out on, in the SVG's own units: its text is 11 units high, so
// 11 px wherever the picture is shown 500 px wide, and larger wherever it is shown larger.
inline constexpr double kSvgWidth = 500;
inline constexpr double kSvgHeight = 260;
// How much larger than its canvas a viewer shows the picture when nothing else says its size.
inline constexpr double kSvgShownScale = 1.6;
inline constexpr double kSvgFontSize = 11;

// The scene as an SVG document; each carrier's bar is a rect of class "carrier" whose title
// element holds its row's texts (a browser shows it on hover).
std::string MapSvgText(const MapScene& scene);

}  // namespace veltra::map
