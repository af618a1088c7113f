// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/PropertySet.h"
#include "scan/DiseqcCommandBlock.h"
#include "scan/ScanCommandBlock.h"
#include "tuner/driver/PropertyDispatcher.h"
#include "tuner/sim/Satellite.h"

namespace veltra::sim {

// The LNB in front of the tuner: the 22 kHz tone chooses the high oscillator. Single-oscillator
// LNBs give the same value for both.
struct Lnb {
    std::int32_t lowLofMHz = 9750;
    std::int32_t highLofMHz = 10600;

    static Lnb Universal() { return {9750, 10600}; }
    static Lnb Circular() { return {10750, 10750}; }
    static Lnb CBand() { return {5150, 5150}; }
};

// What the dish receives: an LNB and a DiSEqC 1.0 committed switch with inputs A to D, each
// leading to one satellite or to nothing. Input A is selected until a switch message arrives.
struct Dish {
    Lnb lnb = Lnb::Universal();
    std::array<std::optional<Satellite>, 4> inputs{};
};

using driver::DriverFlavour;
using driver::RecordDialect;

// A demodulator's measurement error, reproducible from the seed; zero for exact tests.
struct MeasurementError {
    std::int32_t maxFrequencyKHz = 300;
    std::uint32_t maxSymbolRateSps = 3000;
    std::uint64_t seed = 1;

    static MeasurementError None() { return {0, 0, 0}; }
};

enum class CallKind { Set, Get, QuerySupported };

// A scripted refusal: the matching call answers `result`. `occurrence` 0 refuses every
// matching call, N only the Nth (counting from 1, matching calls only).
struct FaultRule {
    CallKind kind = CallKind::Get;
    std::optional<std::uint32_t> id;     // any id when empty
    std::optional<std::int32_t> command; // Set of a scan command only: 0 stop, 1 start, 2 normal
    int occurrence = 0;
    HResult result = E_Fail;
};

struct Faults {
    std::vector<FaultRule> refuse;
    std::optional<std::int32_t> reportedCount;  // written in place of the true count
    bool garbageCodes = false;                  // codes outside every name table
    bool neverFinish = false;                   // the status never becomes 5
};

// One call as the driver received it, for tests of the call order.
struct CallRecord {
    CallKind kind = CallKind::Get;
    Guid set;
    std::uint32_t id = 0;
    std::size_t instanceSize = 0;
    std::size_t dataSize = 0;
    std::optional<ScanCommandBlock> command;  // decoded scan command of a Set
    std::optional<DiseqcCommandBlock> diseqc; // decoded DiSEqC block of a Set
    HResult result = S_Ok;
    std::int64_t atMs = 0;
};

struct SimulatedTunerConfig {
    DriverFlavour flavour = DriverFlavour::UsbCtrl;
    RecordDialect dialect = RecordDialect::Combined;
    Dish dish;
    std::int64_t sweepKHzPerSecond = 200000;  // 950..2150 MHz in 6 s
    MeasurementError error;
    Faults faults;
};

// A tuner card's driver, as the blind-scan property sets show it. Thread-safe: a Stop may
// arrive from one thread while another polls.
class SimulatedTuner final : public PropertySet {
public:
    SimulatedTuner(Clock& clock, SimulatedTunerConfig config);
    ~SimulatedTuner() override;

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data) override;
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned) override;
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport) override;

    std::vector<CallRecord> CallLog() const;
    void ClearCallLog();
    void SetFaults(Faults faults);
    int SelectedInput() const;       // 0..3 for A..D
    bool InBlindScanStatus() const;  // from a start until a return-to-normal command

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace veltra::sim
