// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VirtualClock.h"
#include "scan/BlindScanProperties.h"
#include "scan/ScanResultBlock.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra::sim::test {

// The property set GUID, with the property ids for scanning and DiSEqC that a driver flavour
// answers on.
struct FlavourIds {
    Guid set;
    std::uint32_t scan;
    std::uint32_t diseqc;
};

// UsbCtrl uses the Ctrl set; every other flavour gets the BDA set.
inline FlavourIds IdsOf(DriverFlavour flavour) {
    using P = BlindScanProperties;
    if (flavour == DriverFlavour::UsbCtrl) return {P::kCtrlSet, P::kCtrlScan, P::kCtrlDiseqc};
    return {P::kBdaSet, P::kBdaScan, P::kBdaDiseqc};
}

// Scales MHz and kS/s by 1000 to the kHz and symbols per second a Carrier holds.
inline Carrier MakeCarrier(std::int32_t mhz, Polarization polarization,
                           std::uint32_t kiloSymbols = 27500,
                           DeliverySystem system = DeliverySystem::DvbS,
                           Modulation modulation = Modulation::Qpsk,
                           CodeRate fec = CodeRate::R3_4) {
    return {mhz * 1000, polarization, kiloSymbols * 1000, system, modulation, fec};
}

// Puts the satellite on input A (inputs[0]) and turns measurement error off, so IF offsets and
// rates come out exact.
inline SimulatedTunerConfig ExactConfig(Satellite satellite,
                                        DriverFlavour flavour = DriverFlavour::UsbCtrl,
                                        RecordDialect dialect = RecordDialect::Extended) {
    SimulatedTunerConfig config;
    config.flavour = flavour;
    config.dialect = dialect;
    config.dish.inputs[0] = std::move(satellite);
    config.error = MeasurementError::None();
    return config;
}

// result stays E_Fail until a Get fills it; returned receives the byte count the tuner reports.
struct PollResult {
    HResult result = E_Fail;
    ScanResultBlock block;
    std::uint32_t returned = 0;
};

// A simulated tuner on virtual time, driven the way the tool drives it.
class SimRig {
public:
    // Members are built in declaration order: m_ids first, read before config is moved away, then
    // clock, which exists before tuner takes it.
    explicit SimRig(SimulatedTunerConfig config)
        : m_ids(IdsOf(config.flavour)), tuner(clock, std::move(config)) {}

    HResult Send(const ScanCommandBlock& block) {
        const auto bytes = block.Encode();
        // The same encoded bytes go as both instance data and property data.
        return tuner.Set(m_ids.set, m_ids.scan, bytes, bytes);
    }
    HResult Start(std::int32_t polarisation, std::int32_t band, std::int32_t lowerKHz = 950000,
                  std::int32_t upperKHz = 2150000) {
        // The start block is kept so that Stop and ReturnToNormal resend its range, band and
        // polarisation with only the command changed.
        m_last = {polarisation, lowerKHz, upperKHz, ScanCommandBlock::kStart, band};
        return Send(m_last);
    }
    HResult Stop() { return SendCommand(ScanCommandBlock::kStop); }
    HResult ReturnToNormal() { return SendCommand(ScanCommandBlock::kReturnToNormal); }

    HResult SelectInput(int input) {  // 1..4 for A..D, as the tool numbers them
        const auto bytes = DiseqcCommandBlock::CommittedSwitch(input, 0, 0).Encode();
        return tuner.Set(m_ids.set, m_ids.diseqc, {}, bytes);
    }

    // One block passed as both instance and data, as the tool does.
    PollResult Poll() {
        // The buffer is zeroed, and it is decoded even when Get fails, so a failed poll yields the
        // decoding of zero bytes.
        ScanResultBlock::Bytes bytes{};
        PollResult poll;
        poll.result = tuner.Get(m_ids.set, m_ids.scan, bytes, bytes, &poll.returned);
        poll.block = ScanResultBlock::Decode(bytes);
        return poll;
    }
    // Polls, failing the test unless the poll succeeds.
    ScanResultBlock PollOk() {
        const PollResult poll = Poll();
        EXPECT_EQ(poll.result, S_Ok);
        return poll.block;
    }

    const FlavourIds& Ids() const { return m_ids; }

private:
    // Before any Start, this sends a default-constructed block with only the command set.
    HResult SendCommand(std::int32_t command) {
        m_last.command = command;
        return Send(m_last);
    }

    FlavourIds m_ids;
    ScanCommandBlock m_last;

public:
    // Public, so tests can advance time and call the tuner directly. Its declaration comes before
    // tuner, and initialisation needs that order.
    VirtualClock clock;
    SimulatedTuner tuner;
};

// Collects only the valid records' IF offsets, in block order.
inline std::vector<std::uint32_t> IfOffsets(const ScanResultBlock& block) {
    std::vector<std::uint32_t> offsets;
    for (const TransponderRecord& record : block.ValidRecords()) offsets.push_back(record.ifOffsetKHz);
    return offsets;
}

}  // namespace veltra::sim::test
