// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/ReadingRecord.h"

#include "tuner/driver/RecordEncoder.h"

namespace veltra::linuxdvb {
namespace {

// Pairs a kernel modulation value with the driver's own.
struct ModulationEntry {
    std::uint32_t kernel;
    driver::Modulation ours;
};

// Kernel modulations not listed here encode as Auto.
constexpr ModulationEntry kModulations[] = {
    {QPSK, driver::Modulation::Qpsk},     {PSK_8, driver::Modulation::Psk8},
    {APSK_16, driver::Modulation::Apsk16}, {APSK_32, driver::Modulation::Apsk32},
    {QAM_16, driver::Modulation::Qam16},
};

struct FecEntry {
    std::uint32_t kernel;
    driver::CodeRate ours;
};

// Kernel code rates not listed, FEC_AUTO among them, encode as Auto.
constexpr FecEntry kFecs[] = {
    {FEC_2_5, driver::CodeRate::R2_5},
    {FEC_1_2, driver::CodeRate::R1_2}, {FEC_3_5, driver::CodeRate::R3_5}, {FEC_2_3, driver::CodeRate::R2_3},
    {FEC_3_4, driver::CodeRate::R3_4}, {FEC_4_5, driver::CodeRate::R4_5}, {FEC_5_6, driver::CodeRate::R5_6},
    {FEC_6_7, driver::CodeRate::R6_7}, {FEC_7_8, driver::CodeRate::R7_8}, {FEC_8_9, driver::CodeRate::R8_9},
    {FEC_9_10, driver::CodeRate::R9_10}, {FEC_NONE, driver::CodeRate::None},
};

// A linear search over a table of a handful of entries, run once for each reading.
driver::Modulation ModulationOf(std::uint32_t kernel) {
    for (const ModulationEntry& entry : kModulations) {
        if (entry.kernel == kernel) return entry.ours;
    }
    return driver::Modulation::Auto;
}

driver::CodeRate FecOf(std::uint32_t kernel) {
    for (const FecEntry& entry : kFecs) {
        if (entry.kernel == kernel) return entry.ours;
    }
    return driver::CodeRate::Auto;
}

}  // namespace

TransponderRecord EncodeReading(const Reading& reading) {
    driver::Carrier carrier;
    carrier.symbolRate = reading.symbolRate;
    // Any system other than SYS_DVBS, not only SYS_DVBS2, is encoded as DVB-S2.
    carrier.system = reading.system == SYS_DVBS ? driver::DeliverySystem::DvbS : driver::DeliverySystem::DvbS2;
    carrier.modulation = ModulationOf(reading.modulation);
    carrier.fec = FecOf(reading.fec);
    // The record uses the extended dialect at the reading's frequency, and the symbol rate goes
    // both into the carrier and in as the record's separate rate argument.
    return driver::EncodeRecord(driver::RecordDialect::Extended, carrier, reading.ifKHz, reading.symbolRate);
}

}  // namespace veltra::linuxdvb
