// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scan/CarrierMode.h"
#include "scan/FoundCarrier.h"
#include "scan/SweptSpan.h"

namespace veltra::map {

// One carrier to draw: a carrier the list shows.
struct MapCarrier {
    int row = 0;                    // the list row it came from
    std::int64_t frequencyKHz = 0;  // downlink
    std::uint64_t symbolRate = 0;   // symbols per second
    CarrierPolarisation polarisation = CarrierPolarisation::Vertical;
    CarrierMode mode;
    std::string title;  // the row's texts, shown over its bar
};

// A downlink span that a pass swept, on the polarisation it looked at.
using ScannedSpan = SweptSpan;

// The map's heading: the satellite's name, which gives way first where room is short, and the
// details that always stay (position, range, LNB and date).
struct MapTitle {
    std::string name;
    std::string details;

    MapTitle() = default;
    MapTitle(std::string nameText, std::string detailsText = {})
        : name(std::move(nameText)), details(std::move(detailsText)) {}
    MapTitle(const char* nameText) : name(nameText) {}

    std::string Text() const;  // on one line: "name · details"
};

inline constexpr const char* kTitleSeparator = " \u00b7 ";

// What the map shows: the carriers, the scanned downlink range and the LNB they came through.
struct MapInput {
    std::vector<MapCarrier> carriers;
    std::int64_t lowerKHz = 0;
    std::int64_t upperKHz = 0;
    int lnbType = 0;
    std::optional<std::int64_t> switchKHz;  // set when both band halves were scanned
    // What the passes swept; the rest is hatched. Nothing: no scan yet, all is hatched.
    std::optional<std::vector<ScannedSpan>> scanned;
    MapTitle title;
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    std::string Hex() const;  // "#rrggbb"
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How a legend entry's swatch shows what it explains.
enum class LegendMark { Fill, Hatch, SwitchLine };

struct LegendEntry {
    Rgb colour;
    std::string label;
    LegendMark mark = LegendMark::Fill;
};

struct MapTick {
    std::int64_t kHz = 0;
    std::string label;  // MHz
};

struct MapLane {
    CarrierPolarisation polarisation = CarrierPolarisation::Vertical;
    std::string label;
    int tiers = 1;  // rows the lane needs so that no two of its bars overlap
};

struct MapBar {
    int row = 0;  // the first list row of the carrier
    std::vector<int> rows;  // every list row that measured it (both band halves, say)
    int lane = 0;
    int tier = 0;  // 0 is the lane's first row; overlapping bars go to further rows
    std::int64_t lowKHz = 0;
    std::int64_t highKHz = 0;
    std::int64_t centreKHz = 0;
    Rgb colour;
    std::string title;
};

// A span of a lane that no pass swept: nothing found there means nothing.
struct MapSpan {
    int lane = 0;
    std::int64_t lowKHz = 0;
    std::int64_t highKHz = 0;
};

inline constexpr const char* kUnscannedLabel = "not scanned";
inline constexpr const char* kNoScanLabel = "no scan yet";  // on the hatching before a first scan

// The drawable items of a scan, in kHz; renderers place them with LayoutCarrierMap.
struct CarrierMap {
    MapTitle title;
    std::int64_t lowKHz = 0;  // the axis: the scanned range, widened to hold every bar
    std::int64_t highKHz = 0;
    std::vector<MapTick> ticks;
    std::vector<MapLane> lanes;
    std::vector<MapBar> bars;  // one per distinct carrier
    std::vector<MapSpan> unscanned;
    const char* unscannedText = kUnscannedLabel;  // written on the hatched spans
    std::optional<std::int64_t> switchKHz;  // only when it lies on the axis
    std::vector<LegendEntry> legend;        // what is drawn, no more
};

// Occupied bandwidth: symbol rate times one plus the roll-off. The records carry no roll-off,
// so the one DVB-S always uses (0.35) stands for every carrier.
std::int64_t OccupiedBandwidthHz(std::uint64_t symbolRate);

Rgb ColourOfMode(const CarrierMode& mode);

// The same carrier measured twice, as the standard exports judge it: same polarisation, closer
// than half the smaller symbol rate.
bool SameCarrier(const MapCarrier& a, const MapCarrier& b);

CarrierMap BuildCarrierMap(const MapInput& input);

}  // namespace veltra::map
