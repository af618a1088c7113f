// SPDX-License-Identifier: MIT
#include "SatellitesCheck.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "tuner/sim/Satellite.h"

namespace veltra::guitest {
namespace {

// The scanned range in kHz (10700 to 12750 MHz); carriers outside it are not expected in the
// export.
constexpr long kLowerKHz = 10700000;
constexpr long kUpperKHz = 12750000;
// Tolerances for one transponder against one carrier: 11778000 kHz exported for a carrier at
// 11778250 kHz differs by 250 and matches.
constexpr long kFrequencyErrorKHz = 300;   // the simulated demodulator's largest errors
constexpr long kSymbolRateErrorSps = 3000;

// One parsed transponder element; a missing attribute leaves 0, or -1 for polarization, which no
// in-range carrier matches.
struct Transponder {
    long frequencyKHz = 0;
    long symbolRate = 0;
    int polarization = -1;  // the tool's own satellites.xml: its polarisation index, 0 vertical, 1 horizontal
};

// Finds ` name="` with its leading space and reads the decimal digits after it; strtol stops at
// the closing quote, and a non-number reads as 0.
std::optional<long> Attribute(const std::string& element, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const auto at = element.find(key);
    if (at == std::string::npos) return std::nullopt;
    return std::strtol(element.c_str() + at + key.size(), nullptr, 10);
}

// Each element runs from "<transponder " to the next '>'; without a '>', substr takes the rest of
// the text.
std::vector<Transponder> Transponders(const std::string& xml) {
    std::vector<Transponder> found;
    for (auto at = xml.find("<transponder "); at != std::string::npos; at = xml.find("<transponder ", at + 1)) {
        const std::string element = xml.substr(at, xml.find('>', at) - at);
        found.push_back({Attribute(element, "frequency").value_or(0),
                         Attribute(element, "symbol_rate").value_or(0),
                         static_cast<int>(Attribute(element, "polarization").value_or(-1))});
    }
    return found;
}

// Any other polarisation maps to -1, and such carriers are skipped below.
int XmlPolarization(sim::Polarization polarization) {
    return polarization == sim::Polarization::Vertical     ? 0
           : polarization == sim::Polarization::Horizontal ? 1
                                                           : -1;
}

bool Matches(const Transponder& t, const sim::Carrier& c) {
    return t.polarization == XmlPolarization(c.polarization) &&
           std::labs(t.frequencyKHz - c.frequencyKHz) <= kFrequencyErrorKHz &&
           std::labs(t.symbolRate - static_cast<long>(c.symbolRate)) <= kSymbolRateErrorSps;
}

}  // namespace

// The count is checked first; then each in-range carrier must match some transponder, and all
// transponders it matches are marked.
std::string CheckAgainstBuiltinSatellite(const std::string& xml, int channelCount) {
    const std::vector<Transponder> exported = Transponders(xml);
    if (static_cast<int>(exported.size()) != channelCount) {
        return std::to_string(exported.size()) + " transponders for " + std::to_string(channelCount) + " channels";
    }
    std::vector<bool> matched(exported.size(), false);
    for (const sim::Carrier& carrier : sim::BuiltinSatellite().carriers) {
        if (carrier.frequencyKHz < kLowerKHz || carrier.frequencyKHz > kUpperKHz ||
            XmlPolarization(carrier.polarization) < 0) {
            continue;
        }
        bool found = false;
        for (std::size_t i = 0; i < exported.size(); ++i) {
            if (!Matches(exported[i], carrier)) continue;
            found = true;
            matched[i] = true;
        }
        if (!found) return "carrier at " + std::to_string(carrier.frequencyKHz) + " kHz missing";
    }
    // Every transponder must have matched some carrier; the first unmatched one is named.
    for (std::size_t i = 0; i < exported.size(); ++i) {
        if (!matched[i]) return "no carrier at " + std::to_string(exported[i].frequencyKHz) + " kHz";
    }
    return {};
}

}  // namespace veltra::guitest
