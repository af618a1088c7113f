// SPDX-License-Identifier: MIT
// The Windows build has no XML reader of its own for carrier lists (the system's document
// object serves the export only): satellites.xml lists are refused with a clear message,
// .ini lists and the built-in satellite work as everywhere.
#include "tuner/sim/SatelliteFileText.h"

namespace veltra::sim {

Expected<Satellite> ParseSatellitesXml(const std::string& path, const std::string& /*text*/,
                                       std::optional<std::int32_t> /*position*/) {
    return Expected<Satellite>::Failure(
        path + ": satellites.xml carrier lists are read by the Linux build only; use an .ini list");
}

}  // namespace veltra::sim
