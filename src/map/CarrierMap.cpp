// SPDX-License-Identifier: MIT
#include "map/CarrierMap.h"

#include <algorithm>
#include <cstdio>

#include "core/Spans.h"
#include "scan/Lnb.h"
#include "scan/ScanCarriers.h"

namespace veltra::map {
namespace {

struct ModeColour {
    DeliverySystem system;
    Modulation modulation;
    Rgb colour;
    const char* label;
};

// The Okabe-Ito colours, which people with a colour-vision deficiency tell apart too: blue for
// DVB-S, a hue of its own for each DVB-S2 modulation. All read on a light and a dark background.
constexpr ModeColour kModeColours[] = {
    {DeliverySystem::DvbS, Modulation::Qpsk, {0x00, 0x72, 0xb2}, "DVB-S QPSK"},
    {DeliverySystem::DvbS2, Modulation::Qpsk, {0xe6, 0x9f, 0x00}, "DVB-S2 QPSK"},
    {DeliverySystem::DvbS2, Modulation::Psk8, {0x00, 0x9e, 0x73}, "DVB-S2 8PSK"},
    {DeliverySystem::DvbS2, Modulation::Apsk16, {0xcc, 0x79, 0xa7}, "DVB-S2 16APSK"},
    {DeliverySystem::DvbS2, Modulation::Apsk32, {0xd5, 0x5e, 0x00}, "DVB-S2 32APSK"},
    {DeliverySystem::DvbS2, Modulation::Unknown, {0xf0, 0xe4, 0x42}, "DVB-S2 other"},
};
constexpr Rgb kUnknownColour{0x99, 0x99, 0x99};
constexpr Rgb kUnscannedColour{0x80, 0x80, 0x80};  // drawn hatched
constexpr Rgb kSwitchColour{0xc0, 0x00, 0x00};  // a dashed line
constexpr const char* kUnknownLabel = "unknown";

struct LaneName {
    CarrierPolarisation polarisation;
    const char* label;
};

constexpr LaneName kLinearLanes[] = {{CarrierPolarisation::Vertical, "Vertical"},
                                     {CarrierPolarisation::Horizontal, "Horizontal"}};
constexpr LaneName kCircularLanes[] = {{CarrierPolarisation::CircularRight, "Right 13 V"},
                                       {CarrierPolarisation::CircularLeft, "Left 18 V"}};

constexpr std::int64_t kMHz = 1000;

std::vector<MapLane> LanesOf(int lnbType) {
    std::vector<MapLane> lanes;
    for (const LaneName& name : lnbType == kLnbCircular ? kCircularLanes : kLinearLanes)
        lanes.push_back({name.polarisation, name.label, 1});
    return lanes;
}

// A carrier of a polarisation the lanes do not name (a list read with another LNB type) goes
// to the lane of the same voltage.
int LaneOf(const std::vector<MapLane>& lanes, CarrierPolarisation polarisation) {
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (lanes[i].polarisation == polarisation) return static_cast<int>(i);
    const bool low = polarisation == CarrierPolarisation::Vertical ||
                     polarisation == CarrierPolarisation::CircularRight;
    return low ? 0 : 1;
}

// Every 50 MHz over a narrow range, every 100 MHz over a wide one; always on round values.
std::vector<MapTick> TicksOf(std::int64_t lowKHz, std::int64_t highKHz) {
    const std::int64_t step = (highKHz - lowKHz) > 1000 * kMHz ? 100 * kMHz : 50 * kMHz;
    std::vector<MapTick> ticks;
    std::int64_t first = (lowKHz + step - 1) / step * step;
    if (lowKHz < 0) first = lowKHz / step * step;
    for (std::int64_t kHz = first; kHz <= highKHz; kHz += step)
        ticks.push_back({kHz, std::to_string(kHz / kMHz)});
    return ticks;
}

// Bars of a lane in order of their low edge, each on the first row whose last bar ends
// before it begins: overlapping carriers never hide each other.
void AssignTiers(std::vector<MapBar>& bars, std::vector<MapLane>& lanes) {
    std::vector<MapBar*> order;
    for (MapBar& bar : bars) order.push_back(&bar);
    std::stable_sort(order.begin(), order.end(),
                     [](const MapBar* a, const MapBar* b) { return a->lowKHz < b->lowKHz; });
    std::vector<std::vector<std::int64_t>> tierEnds(lanes.size());
    for (MapBar* bar : order) {
        auto& ends = tierEnds[static_cast<std::size_t>(bar->lane)];
        auto free = std::find_if(ends.begin(), ends.end(),
                                 [&](std::int64_t end) { return end <= bar->lowKHz; });
        if (free == ends.end()) free = ends.insert(ends.end(), bar->highKHz);
        *free = bar->highKHz;
        bar->tier = static_cast<int>(free - ends.begin());
    }
    for (std::size_t i = 0; i < lanes.size(); ++i)
        lanes[i].tiers = std::max<int>(1, static_cast<int>(tierEnds[i].size()));
}

std::string FoundTimes(std::size_t times) {
    return times == 2 ? "found twice" : "found " + std::to_string(times) + " times";
}

// One bar for the measurements of one carrier, centred on the first.
MapBar BarOf(const std::vector<const MapCarrier*>& measured, const std::vector<MapLane>& lanes) {
    const MapCarrier& carrier = *measured.front();
    const std::int64_t halfKHz = OccupiedBandwidthHz(carrier.symbolRate) / 2000;
    MapBar bar;
    bar.row = carrier.row;
    for (const MapCarrier* m : measured) bar.rows.push_back(m->row);
    bar.lane = LaneOf(lanes, carrier.polarisation);
    bar.centreKHz = carrier.frequencyKHz;
    bar.lowKHz = carrier.frequencyKHz - halfKHz;
    bar.highKHz = carrier.frequencyKHz + halfKHz;
    bar.colour = ColourOfMode(carrier.mode);
    bar.title = carrier.title;
    if (measured.size() > 1) bar.title += "  (" + FoundTimes(measured.size()) + ")";
    return bar;
}

// The carriers in the list's order, each with its later measurements.
std::vector<std::vector<const MapCarrier*>> DistinctCarriers(const std::vector<MapCarrier>& carriers) {
    std::vector<std::vector<const MapCarrier*>> distinct;
    for (const MapCarrier& carrier : carriers) {
        auto same = std::find_if(distinct.begin(), distinct.end(),
                                 [&](const auto& group) { return SameCarrier(*group.front(), carrier); });
        if (same == distinct.end()) distinct.push_back({&carrier}); else same->push_back(&carrier);
    }
    return distinct;
}

// What a lane's passes did not sweep of the range asked for (the axis may reach a little
// beyond it, to hold a bar at its edge).
std::vector<MapSpan> UnscannedOf(const MapInput& input, const CarrierMap& map) {
    const std::int64_t lower = std::min(input.lowerKHz, input.upperKHz);
    const std::int64_t upper = std::max(input.lowerKHz, input.upperKHz);
    std::vector<MapSpan> unscanned;
    for (std::size_t lane = 0; lane < map.lanes.size(); ++lane) {
        std::vector<Span> swept;
        for (const ScannedSpan& span : input.scanned.value_or(std::vector<ScannedSpan>{}))
            if (LaneOf(map.lanes, span.polarisation) == static_cast<int>(lane)) swept.push_back({span.lowKHz, span.highKHz});
        for (const Span& free : Uncovered(lower, upper, std::move(swept)))
            unscanned.push_back({static_cast<int>(lane), free.low, free.high});
    }
    return unscanned;
}

// The colours the bars use, in the table's order, then the shading and the switch line where
// they are drawn.
std::vector<LegendEntry> LegendOf(const CarrierMap& map) {
    std::vector<LegendEntry> legend;
    auto drawn = [&](const Rgb& colour) {
        return std::any_of(map.bars.begin(), map.bars.end(), [&](const MapBar& bar) { return bar.colour == colour; });
    };
    for (const ModeColour& entry : kModeColours)
        if (drawn(entry.colour)) legend.push_back({entry.colour, entry.label});
    if (drawn(kUnknownColour)) legend.push_back({kUnknownColour, kUnknownLabel});
    if (!map.unscanned.empty()) legend.push_back({kUnscannedColour, map.unscannedText, LegendMark::Hatch});
    if (map.switchKHz) {
        const std::string label = "switch " + std::to_string(*map.switchKHz / kMHz) + " MHz";
        legend.push_back({kSwitchColour, label, LegendMark::SwitchLine});
    }
    return legend;
}

}  // namespace

std::string MapTitle::Text() const {
    if (name.empty() || details.empty()) return name + details;
    return name + kTitleSeparator + details;
}

std::string Rgb::Hex() const {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r, g, b);
    return text;
}

std::int64_t OccupiedBandwidthHz(std::uint64_t symbolRate) {
    return static_cast<std::int64_t>(symbolRate) * 135 / 100;
}

Rgb ColourOfMode(const CarrierMode& mode) {
    // A DVB-S carrier is always QPSK, whatever else was read; a DVB-S2 one of a modulation the
    // table does not name keeps its system's hue.
    Modulation modulation = mode.system == DeliverySystem::DvbS ? Modulation::Qpsk : mode.modulation;
    for (int attempt = 0; attempt < 2; ++attempt, modulation = Modulation::Unknown) {
        for (const ModeColour& entry : kModeColours)
            if (entry.system == mode.system && entry.modulation == modulation) return entry.colour;
    }
    return kUnknownColour;
}

bool SameCarrier(const MapCarrier& a, const MapCarrier& b) {
    return SameCarrier(a.polarisation, a.frequencyKHz, a.symbolRate, b.polarisation, b.frequencyKHz,
                       b.symbolRate);
}

CarrierMap BuildCarrierMap(const MapInput& input) {
    CarrierMap map;
    map.title = input.title;
    map.lanes = LanesOf(input.lnbType);
    map.lowKHz = std::min(input.lowerKHz, input.upperKHz);
    map.highKHz = std::max(input.lowerKHz, input.upperKHz);
    for (const auto& measured : DistinctCarriers(input.carriers)) {
        map.bars.push_back(BarOf(measured, map.lanes));
        map.lowKHz = std::min(map.lowKHz, map.bars.back().lowKHz);
        map.highKHz = std::max(map.highKHz, map.bars.back().highKHz);
    }
    if (map.highKHz == map.lowKHz) map.highKHz = map.lowKHz + kMHz;  // room to draw on
    AssignTiers(map.bars, map.lanes);
    map.ticks = TicksOf(map.lowKHz, map.highKHz);
    if (input.switchKHz && *input.switchKHz > map.lowKHz && *input.switchKHz < map.highKHz)
        map.switchKHz = input.switchKHz;
    map.unscanned = UnscannedOf(input, map);
    if (!input.scanned) map.unscannedText = kNoScanLabel;
    map.legend = LegendOf(map);
    return map;
}

}  // namespace veltra::map
