// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace veltra::guitest {

// Checks a satellites.xml export against the carriers of the built-in satellite that the
// simulated dish receives: as many transponders as `channelCount`, each one a carrier of the
// scanned range (10700 to 12750 MHz, both polarisations) within the simulated demodulator's
// measurement error, and every such carrier present. A carrier where the two band halves
// overlap is found by both passes and exported twice. Empty when it holds; what is wrong
// otherwise.
std::string CheckAgainstBuiltinSatellite(const std::string& xml, int channelCount);

}  // namespace veltra::guitest
