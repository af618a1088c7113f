// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/ReadingRecord.h"

#include "tuner/sim/RecordEncoder.h"

namespace veltra::linuxdvb {
namespace {

struct ModulationEntry {
    std::uint32_t kernel;
    sim::Modulation ours;
};

constexpr ModulationEntry kModulations[] = {
    {QPSK, sim::Modulation::Qpsk},     {PSK_8, sim::Modulation::Psk8},
    {APSK_16, sim::Modulation::Apsk16}, {APSK_32, sim::Modulation::Apsk32},
    {QAM_16, sim::Modulation::Qam16},
};

struct FecEntry {
    std::uint32_t kernel;
    sim::CodeRate ours;
};

constexpr FecEntry kFecs[] = {
    {FEC_2_5, sim::CodeRate::R2_5},
    {FEC_1_2, sim::CodeRate::R1_2}, {FEC_3_5, sim::CodeRate::R3_5}, {FEC_2_3, sim::CodeRate::R2_3},
    {FEC_3_4, sim::CodeRate::R3_4}, {FEC_4_5, sim::CodeRate::R4_5}, {FEC_5_6, sim::CodeRate::R5_6},
    {FEC_6_7, sim::CodeRate::R6_7}, {FEC_7_8, sim::CodeRate::R7_8}, {FEC_8_9, sim::CodeRate::R8_9},
    {FEC_9_10, sim::CodeRate::R9_10}, {FEC_NONE, sim::CodeRate::None},
};

sim::Modulation ModulationOf(std::uint32_t kernel) {
    for (const ModulationEntry& entry : kModulations) {
        if (entry.kernel == kernel) return entry.ours;
    }
    return sim::Modulation::Auto;
}

sim::CodeRate FecOf(std::uint32_t kernel) {
    for (const FecEntry& entry : kFecs) {
        if (entry.kernel == kernel) return entry.ours;
    }
    return sim::CodeRate::Auto;
}

}  // namespace

TransponderRecord EncodeReading(const Reading& reading) {
    sim::Carrier carrier;
    carrier.symbolRate = reading.symbolRate;
    carrier.system = reading.system == SYS_DVBS ? sim::DeliverySystem::DvbS : sim::DeliverySystem::DvbS2;
    carrier.modulation = ModulationOf(reading.modulation);
    carrier.fec = FecOf(reading.fec);
    return sim::EncodeRecord(sim::RecordDialect::Extended, carrier, reading.ifKHz, reading.symbolRate);
}

}  // namespace veltra::linuxdvb
