// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/TextFit.h"
#include "map/CarrierMap.h"

namespace veltra::map {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool Contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct PlacedLane {
    Rect rect;
    std::string label;
};

struct PlacedBar {
    Rect rect;
    int row = 0;
    std::vector<int> rows;  // every list row of its carrier
    Rgb colour;
    std::string title;
};

struct PlacedTick {
    double x = 0;
    std::string label;
};

// A span no pass swept, shaded; the label only where it fits.
struct PlacedSpan {
    Rect rect;
    std::string label;
};

struct PlacedLegend {
    Rect swatch;  // the label starts right of it
    Rgb colour;
    std::string label;
    LegendMark mark = LegendMark::Fill;
};

// A carrier map placed on a canvas of the given size, in pixels: what each renderer draws.
struct MapScene {
    double width = 0;
    double height = 0;
    std::string title;     // cut to the width, starting at (kMapMargin, titleBaseline)
    double titleBaseline = 0;
    std::string subtitle;  // the title's details on a line of their own where one line is too short
    double subtitleBaseline = 0;
    double unitX = 0;    // "MHz", left-aligned on the tick labels' line
    Rect plot;           // the lanes together
    double axisY = 0;    // baseline of the axis below the plot; tick labels hang below it
    std::vector<PlacedLane> lanes;
    std::vector<PlacedSpan> unscanned;  // drawn below the bars
    std::vector<PlacedBar> bars;  // in the map's order: later ones are drawn on top
    std::vector<PlacedTick> ticks;
    std::optional<double> switchX;
    std::vector<PlacedLegend> legend;
};

inline constexpr double kBarMinWidth = 2;  // a narrow feed on a wide axis stays visible
inline constexpr double kMapMargin = 8;
inline constexpr double kMapCharWidth = 6.5;  // about the width of a character at 11 px

// About how wide a text is at 11 px, for renderers that cannot measure it.
double EstimatedTextWidth(const std::string& text);

// The title on one line of `room`: whole where it fits, else with its name cut (after a word)
// so that the details stay, else the details alone, cut.
std::string FitTitle(const MapTitle& title, double room, const TextWidth& width);

MapScene LayoutCarrierMap(const CarrierMap& map, double width, double height);

// The list row of the bar under a point, the topmost one; nothing over empty space.
std::optional<int> RowAt(const MapScene& scene, double x, double y);

}  // namespace veltra::map
