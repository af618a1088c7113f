#include "map/CarrierMap.h"

#include <algorithm>
#include <cstdio>

#include "scan/Lnb.h"

namespace veltra::map {
namespace {

struct ModeColour {
    DeliverySystem system;
    Modulation modulation;
    Rgb colour;
    const char* label;
};

// Blue for DVB-S, orange for DVB-S2, darker for denser modulations; mid tones that read on a
// light and a dark background alike.
constexpr ModeColour kModeColours[] = {
    {DeliverySystem::DvbS, Modulation::Qpsk, {0x4a, 0x90, 0xd9}, "DVB-S QPSK"},
    {DeliverySystem::DvbS2, Modulation::Qpsk, {0xf5, 0xa6, 0x23}, "DVB-S2 QPSK"},
    {DeliverySystem::DvbS2, Modulation::Psk8, {0xe0, 0x76, 0x10}, "DVB-S2 8PSK"},
    {DeliverySystem::DvbS2, Modulation::Apsk16, {0xc0, 0x50, 0x0c}, "DVB-S2 16APSK"},
    {DeliverySystem::DvbS2, Modulation::Apsk32, {0x96, 0x32, 0x08}, "DVB-S2 32APSK"},
    {DeliverySystem::DvbS2, Modulation::Unknown, {0xf2, 0xcf, 0x9b}, "DVB-S2 other"},
};
constexpr Rgb kUnknownColour{0x90, 0x90, 0x90};
constexpr const char* kUnknownLabel = "unknown";

struct LaneName {
    CarrierPolarisation polarisation;
    const char* label;
};

constexpr LaneName kLinearLanes[] = {{CarrierPolarisation::Vertical, "V"},
                                     {CarrierPolarisation::Horizontal, "H"}};
constexpr LaneName kCircularLanes[] = {{CarrierPolarisation::CircularRight, "R"},
                                       {CarrierPolarisation::CircularLeft, "L"}};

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

MapBar BarOf(const MapCarrier& carrier, const std::vector<MapLane>& lanes) {
    const std::int64_t halfKHz = OccupiedBandwidthHz(carrier.symbolRate) / 2000;
    MapBar bar;
    bar.row = carrier.row;
    bar.lane = LaneOf(lanes, carrier.polarisation);
    bar.centreKHz = carrier.frequencyKHz;
    bar.lowKHz = carrier.frequencyKHz - halfKHz;
    bar.highKHz = carrier.frequencyKHz + halfKHz;
    bar.colour = ColourOfMode(carrier.mode);
    bar.title = carrier.title;
    return bar;
}

std::vector<LegendEntry> Legend() {
    std::vector<LegendEntry> legend;
    for (const ModeColour& entry : kModeColours) legend.push_back({entry.colour, entry.label});
    legend.push_back({kUnknownColour, kUnknownLabel});
    return legend;
}

}  // namespace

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

CarrierMap BuildCarrierMap(const MapInput& input) {
    CarrierMap map;
    map.lanes = LanesOf(input.lnbType);
    map.lowKHz = std::min(input.lowerKHz, input.upperKHz);
    map.highKHz = std::max(input.lowerKHz, input.upperKHz);
    for (const MapCarrier& carrier : input.carriers) {
        map.bars.push_back(BarOf(carrier, map.lanes));
        map.lowKHz = std::min(map.lowKHz, map.bars.back().lowKHz);
        map.highKHz = std::max(map.highKHz, map.bars.back().highKHz);
    }
    if (map.highKHz == map.lowKHz) map.highKHz = map.lowKHz + kMHz;  // room to draw on
    AssignTiers(map.bars, map.lanes);
    map.ticks = TicksOf(map.lowKHz, map.highKHz);
    if (input.switchKHz && *input.switchKHz > map.lowKHz && *input.switchKHz < map.highKHz)
        map.switchKHz = input.switchKHz;
    map.legend = Legend();
    return map;
}

}  // namespace veltra::map
