// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scan/TransponderRecord.h"

namespace veltra {

// What a carrier's record codes say about how it is sent, read through the naming tables.
enum class DeliverySystem { Unknown, DvbS, DvbS2 };
enum class Modulation { Unknown, Qpsk, Psk8, Apsk16, Apsk32 };
enum class CodeRate {
    Unknown, R1_4, R1_3, R2_5, R1_2, R3_5, R2_3, R3_4, R4_5, R5_6, R6_7, R7_8, R8_9, R9_10
};

struct CarrierMode {
    DeliverySystem system = DeliverySystem::Unknown;
    Modulation modulation = Modulation::Unknown;
    CodeRate rate = CodeRate::Unknown;

    friend bool operator==(const CarrierMode&, const CarrierMode&) = default;
};

// The mode of a record from a driver of the given tuner family, from the naming table that
// also gives the list's text for it. Where the name says nothing of the system ("UNKNOW",
// "NULL"), the record's system code decides when the family has one. A DVB-S carrier is
// always QPSK.
CarrierMode DecodeCarrierMode(int family, const TransponderRecord& record);

}  // namespace veltra
