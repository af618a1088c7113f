// SPDX-License-Identifier: MIT
#include "map/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veltra::map {
namespace {

constexpr double kLabelWidth = 84;  // lane labels ("Horizontal", "Right 13 V") and the unit
constexpr double kMargin = kMapMargin;
constexpr double kTitleHeight = 18;
constexpr double kAxisHeight = 20;   // tick marks and their labels
constexpr double kLegendHeight = 18;  // a line of the legend
constexpr double kLegendCharWidth = kMapCharWidth;
constexpr double kSwatch = 10;
// Space kept above and below each bar inside its tier, so bars on adjacent tiers never touch.
constexpr double kTierGap = 2;

// Linear map from kHz on the axis to pixels: with the axis 10700000–12750000 kHz and a plot at x
// 84 and 1000 wide, 11725000 kHz lands at 84 + 1000 × 1025000 / 2050000 = 584.
double XOf(const CarrierMap& map, const Rect& plot, std::int64_t kHz) {
    const double span = static_cast<double>(map.highKHz - map.lowKHz);
    return plot.x + plot.width * static_cast<double>(kHz - map.lowKHz) / span;
}

double LegendEntryWidth(const LegendEntry& entry) {
    // Swatch, a 4 px gap, the label at kLegendCharWidth per byte, then 14 px before the next
    // entry: "not scanned" takes 10 + 4 + 71.5 + 14 = 99.5.
    return kSwatch + 4 + kLegendCharWidth * static_cast<double>(entry.label.size()) + 14;
}

// The legend flows over as many lines as the width needs.
int LegendLines(const CarrierMap& map, double plotWidth) {
    int lines = 1;
    double x = 0;
    for (const LegendEntry& entry : map.legend) {
        const double width = LegendEntryWidth(entry);
        // An entry wraps only when something already sits on the line, so one wider than the plot
        // still gets a line of its own; PlaceLegend wraps by the same rule, which keeps the height
        // reserved here equal to the lines drawn.
        if (x > 0 && x + width > plotWidth) {
            ++lines;
            x = 0;
        }
        x += width;
    }
    return lines;
}

Rect PlotOf(const CarrierMap& map, const MapScene& scene) {
    // A subtitle takes a second title line, so PlaceTitle must run before this.
    const double title = kTitleHeight * (scene.subtitle.empty() ? 1 : 2);
    Rect plot;
    plot.x = kLabelWidth;
    plot.y = kMargin + title;
    // With a 1200 × 400 canvas, a one-line title and one legend line, the plot is 1100 wide (1200
    // − 84 − 16) and 328 high (400 − 16 − 18 − 20 − 18), starting at y 26; both sizes are held at
    // 1 or more.
    plot.width = std::max(1.0, scene.width - kLabelWidth - kMargin * 2);
    const double legend = kLegendHeight * LegendLines(map, plot.width);
    plot.height = std::max(1.0, scene.height - kMargin * 2 - title - kAxisHeight - legend);
    return plot;
}

PlacedBar PlaceBar(const CarrierMap& map, const MapScene& scene, const MapBar& bar) {
    const Rect& lane = scene.lanes[static_cast<std::size_t>(bar.lane)].rect;
    const int tiers = map.lanes[static_cast<std::size_t>(bar.lane)].tiers;
    // Each tier gets an equal slice of the lane: a 164 px lane with 2 tiers gives 82 px slices,
    // and a tier-1 bar starts at lane.y + 84 and is 78 high.
    const double tierHeight = lane.height / tiers;
    PlacedBar placed{{}, bar.row, bar.rows, bar.colour, bar.title};
    const double low = XOf(map, scene.plot, bar.lowKHz);
    const double high = XOf(map, scene.plot, bar.highKHz);
    // Widened to kBarMinWidth around the middle of its true extent, so a narrow carrier stays
    // centred where it is.
    placed.rect.width = std::max(kBarMinWidth, high - low);
    placed.rect.x = (low + high - placed.rect.width) / 2;
    placed.rect.y = lane.y + tierHeight * bar.tier + kTierGap;
    placed.rect.height = std::max(1.0, tierHeight - 2 * kTierGap);
    return placed;
}

// Every tick keeps its mark; on a canvas too narrow for all labels only every second (third,
// ...) one is labelled, so that labels never run into each other.
void PlaceTicks(const CarrierMap& map, MapScene& scene) {
    std::size_t every = 1;
    if (map.ticks.size() > 1) {
        // The first two ticks give the spacing, taken as the same for all; the last tick's label,
        // plus 8 px of space, stands for every label's width.
        const double spacing = XOf(map, scene.plot, map.ticks[1].kHz) - XOf(map, scene.plot, map.ticks[0].kHz);
        const double label = kLegendCharWidth * static_cast<double>(map.ticks.back().label.size()) + 8;
        // For a 5-character label (40.5 px) and ticks 25 px apart, every is ceil(1.62) = 2, so
        // ticks 0, 2, 4 … are labelled; the spacing is held at 1 px or more, so the division stays
        // finite.
        every = static_cast<std::size_t>(std::ceil(label / std::max(spacing, 1.0)));
    }
    for (std::size_t i = 0; i < map.ticks.size(); ++i) {
        const MapTick& tick = map.ticks[i];
        scene.ticks.push_back({XOf(map, scene.plot, tick.kHz), i % every == 0 ? tick.label : ""});
    }
}

void PlaceLegend(const CarrierMap& map, MapScene& scene) {
    // The legend starts below the tick labels, each 10 px swatch centred in its 18 px line, 4 px
    // down.
    double y = scene.axisY + kAxisHeight + (kLegendHeight - kSwatch) / 2;
    double x = scene.plot.x;
    for (const LegendEntry& entry : map.legend) {
        const double width = LegendEntryWidth(entry);
        // Same wrap rule as LegendLines, measured from the plot's left edge.
        if (x > scene.plot.x && x + width > scene.plot.x + scene.plot.width) {
            x = scene.plot.x;
            y += kLegendHeight;
        }
        scene.legend.push_back({{x, y, kSwatch, kSwatch}, entry.colour, entry.label, entry.mark});
        x += width;
    }
}

// One line when the whole title fits; else the name on the first and the details on the
// second, each cut after a word only where it is too long on its own.
void PlaceTitle(const MapTitle& title, MapScene& scene) {
    const double room = scene.width - 2 * kMargin;
    const std::string whole = title.Text();
    // kMargin + 11 puts the first baseline 19 px from the top.
    scene.titleBaseline = kMargin + 11;
    // One line also when the name or the details are empty, since there is nothing to split;
    // otherwise the name and the details each get the full room on a line of their own.
    if (EstimatedTextWidth(whole) <= room || title.name.empty() || title.details.empty()) {
        scene.title = FitWords(whole, room, EstimatedTextWidth);
        return;
    }
    scene.title = FitWords(title.name, room, EstimatedTextWidth);
    scene.subtitle = FitWords(title.details, room, EstimatedTextWidth);
    // The second baseline sits 16 px lower (35), inside the second title line that PlotOf
    // reserves.
    scene.subtitleBaseline = scene.titleBaseline + kTitleHeight - 2;
}

void PlaceUnscanned(const CarrierMap& map, MapScene& scene) {
    for (const MapSpan& span : map.unscanned) {
        const Rect& lane = scene.lanes[static_cast<std::size_t>(span.lane)].rect;
        const double low = XOf(map, scene.plot, span.lowKHz);
        const double high = XOf(map, scene.plot, span.highKHz);
        const Rect rect{low, lane.y, high - low, lane.height};
        // The label goes in only with more than 8 px to spare: "not scanned" measures 71.5, so the
        // span must be wider than 79.5 px.
        const bool fits = rect.width > EstimatedTextWidth(map.unscannedText) + 8;
        scene.unscanned.push_back({rect, fits ? map.unscannedText : ""});
    }
}

}  // namespace

double EstimatedTextWidth(const std::string& text) {
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so each code point counts once:
        // the separator " · " is 4 bytes but 3 characters, 19.5 px.
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    });
    return kMapCharWidth * static_cast<double>(characters);
}

std::string FitTitle(const MapTitle& title, double room, const TextWidth& width) {
    const std::string whole = title.Text();
    if (width(whole) <= room || title.name.empty() || title.details.empty()) return FitWords(whole, room, width);
    const std::string details = kTitleSeparator + title.details;
    // The name gets what the separator and details leave: with a room of 300 and those 250 wide,
    // it is cut to 50; if nothing of it fits, the details alone are cut to the room.
    const std::string name = FitWords(title.name, room - width(details), width);
    return name.empty() ? FitWords(title.details, room, width) : name + details;
}

MapScene LayoutCarrierMap(const CarrierMap& map, double width, double height) {
    MapScene scene;
    scene.width = width;
    scene.height = height;
    // Order matters: the title fixes the plot's top, the plot gives the axis and the lanes, spans
    // and bars need the lanes, and the legend hangs below axisY.
    PlaceTitle(map.title, scene);
    scene.plot = PlotOf(map, scene);
    scene.axisY = scene.plot.y + scene.plot.height;
    scene.unitX = kMargin;
    // Lanes split the plot equally; the max keeps the division defined when there are no lanes.
    const double laneHeight = scene.plot.height / static_cast<double>(std::max<std::size_t>(1, map.lanes.size()));
    for (std::size_t i = 0; i < map.lanes.size(); ++i) {
        const Rect rect{scene.plot.x, scene.plot.y + laneHeight * static_cast<double>(i),
                        scene.plot.width, laneHeight};
        scene.lanes.push_back({rect, map.lanes[i].label});
    }
    PlaceUnscanned(map, scene);
    for (const MapBar& bar : map.bars) scene.bars.push_back(PlaceBar(map, scene, bar));
    PlaceTicks(map, scene);
    if (map.switchKHz) scene.switchX = XOf(map, scene.plot, *map.switchKHz);
    PlaceLegend(map, scene);
    return scene;
}

std::optional<int> RowAt(const MapScene& scene, double x, double y) {
    // Walks from the last bar, the one drawn on top, so where bars overlap the topmost wins and
    // its first list row is returned; Contains is half-open, so a point on a bar's right or bottom
    // edge misses it.
    for (auto bar = scene.bars.rbegin(); bar != scene.bars.rend(); ++bar)
        if (bar->rect.Contains(x, y)) return bar->row;
    return std::nullopt;
}

}  // namespace veltra::map
