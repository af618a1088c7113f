// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace veltra::driver {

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

// How records are written: the naming group of the device's tuner family.
enum class RecordDialect { Combined, Extended, Basic };

}  // namespace veltra::driver
