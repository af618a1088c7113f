// SPDX-License-Identifier: MIT
#include "tuner/simplatform/SimulatedDishText.h"

namespace veltra::simplatform {
namespace {

// Position in tenths of a degree, east positive: 217 gives 21.7E and -50 gives 5.0W; the sign only
// picks the letter, so 0 gives 0.0E.
std::string Position(int tenths) {
    const int magnitude = tenths < 0 ? -tenths : tenths;
    return std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) + (tenths < 0 ? "W" : "E");
}

}  // namespace

// A file name replaces the built-in wording and is put after the position; the no-card note is
// added only when cardFound is false.
std::string SimulatedDishText(const sim::Satellite& satellite, const std::string& file, bool cardFound) {
    const std::string where = satellite.name + " at " + Position(satellite.position);
    return "the simulated dish (" + (file.empty() ? "built-in satellite " + where : where + " from " + file) +
           ")" + (cardFound ? "" : "; no card was found");
}

}  // namespace veltra::simplatform
