// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Expected.h"

namespace veltra::sim {

enum class Polarization { Horizontal, Vertical, CircularLeft, CircularRight };
enum class DeliverySystem { DvbS, DvbS2 };
enum class Modulation { Auto, Qpsk, Psk8, Qam16, Apsk16, Apsk32 };
enum class CodeRate { Auto, R1_4, R1_3, R2_5, R1_2, R3_5, R2_3, R3_4, R4_5, R5_6, R6_7, R7_8, R8_9, R9_10, None };

// One carrier as the satellite sends it.
struct Carrier {
    std::int32_t frequencyKHz = 0;  // downlink
    Polarization polarization = Polarization::Vertical;
    std::uint32_t symbolRate = 0;   // symbols per second
    DeliverySystem system = DeliverySystem::DvbS;
    Modulation modulation = Modulation::Qpsk;
    CodeRate fec = CodeRate::Auto;

    friend bool operator==(const Carrier&, const Carrier&) = default;
};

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
