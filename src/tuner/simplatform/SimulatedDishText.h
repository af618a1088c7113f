// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tuner/sim/Satellite.h"

namespace veltra::simplatform {

// What a scan on a simulated device looks at, said plainly so that nobody takes its carriers
// for a real dish's: "the simulated dish (built-in satellite Corvessa 3A at 21.7E); no card was
// found". `file`: where the satellite was read from, empty for the built-in one. `cardFound`:
// a real tuner is listed too, so the simulated one was chosen on purpose.
std::string SimulatedDishText(const sim::Satellite& satellite, const std::string& file, bool cardFound);

}  // namespace veltra::simplatform
