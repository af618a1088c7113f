// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Expected.h"
#include "tuner/driver/Carrier.h"

namespace veltra::sim {

using driver::Carrier;
using driver::CodeRate;
using driver::DeliverySystem;
using driver::Modulation;
using driver::Polarization;

struct Satellite {
    std::string name;
    std::int32_t position = 0;  // tenths of a degree, east positive
    std::vector<Carrier> carriers;
};

// A satellites.xml in the common set-top-box dialect; the `sat` whose position attribute equals
// `position`, or the first one. Errors name the file (and the line where there is one).
Expected<Satellite> LoadSatellitesXml(const std::string& path, std::optional<std::int32_t> position);
// An .ini transponder list ([SATTYPE], [DVB], N=MHz,pol,SR[,FEC,system,modulation]).
Expected<Satellite> LoadIniTransponderList(const std::string& path);
// Either of the two, told apart by content.
Expected<Satellite> LoadSatelliteFile(const std::string& path, std::optional<std::int32_t> position);
// A realistic Ku-band satellite of our own, both polarisations and both band halves.
const Satellite& BuiltinSatellite();

}  // namespace veltra::sim
