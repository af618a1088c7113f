// SPDX-License-Identifier: MIT
#include "tuner/sim/SimulatedTuner.h"

#include <algorithm>

#include "scan/BlindScanProperties.h"
#include "scan/ScanResultBlock.h"
#include "tuner/sim/FaultScript.h"
#include "tuner/sim/RecordEncoder.h"
#include "tuner/sim/ScanPass.h"

namespace veltra::sim {
namespace {

enum class Property { Probe, Scan, Diseqc };

struct PropertyEntry {
    DriverFlavour flavour;
    Guid set;
    std::uint32_t id;
    Property property;
    std::uint32_t support;  // KSPROPERTY_SUPPORT_GET/SET bits
};

using Ids = BlindScanProperties;
constexpr std::uint32_t kGetSet = kPropertySupportGet | kPropertySupportSet;

// The probe is only ever listed: it has neither a reader nor a writer.
constexpr PropertyEntry kProperties[] = {
    {DriverFlavour::UsbCtrl, Ids::kCtrlSet, Ids::kCtrlProbe, Property::Probe, 0},
    {DriverFlavour::UsbCtrl, Ids::kCtrlSet, Ids::kCtrlScan, Property::Scan, kGetSet},
    {DriverFlavour::UsbCtrl, Ids::kCtrlSet, Ids::kCtrlDiseqc, Property::Diseqc, kPropertySupportSet},
    {DriverFlavour::PciBda, Ids::kBdaSet, Ids::kBdaScan, Property::Scan, kGetSet},
    {DriverFlavour::PciBda, Ids::kBdaSet, Ids::kBdaDiseqc, Property::Diseqc, kPropertySupportSet},
};

// A property that exists but cannot be accessed in the way asked.
constexpr HResult kAccessRefused = E_Fail;

struct Lookup {
    const PropertyEntry* entry = nullptr;
    HResult error = S_Ok;
};

Lookup FindProperty(DriverFlavour flavour, const Guid& set, std::uint32_t id) {
    bool setKnown = false;
    for (const PropertyEntry& entry : kProperties) {
        if (entry.flavour != flavour || entry.set != set) continue;
        setKnown = true;
        if (entry.id == id) return {&entry, S_Ok};
    }
    return {nullptr, setKnown ? E_PropIdUnsupported : E_PropSetUnsupported};
}

// Decodes what the driver will act on, so the log shows it even when the call is refused.
void DecodeInto(CallRecord& record, const Lookup& lookup, std::span<const std::uint8_t> data) {
    if (lookup.entry == nullptr || record.kind != CallKind::Set) return;
    if (lookup.entry->property == Property::Scan && data.size() == ScanCommandBlock::kSize) {
        record.command = ScanCommandBlock::Decode(data);
    }
    if (lookup.entry->property == Property::Diseqc && data.size() == DiseqcCommandBlock::kSize) {
        record.diseqc = DiseqcCommandBlock::Decode(data);
    }
}

}  // namespace

class SimulatedTuner::Impl {
public:
    Impl(Clock& clock, SimulatedTunerConfig config) : m_clock(clock), m_config(std::move(config)) {
        m_faults.Reset(m_config.faults);
    }

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data);
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned);
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport);

    mutable std::mutex m_mutex;
    std::vector<CallRecord> m_log;
    FaultScript m_faults;
    int m_selectedInput = 0;
    bool m_blindScanStatus = false;

private:
    CallRecord Begin(CallKind kind, const Guid& set, std::uint32_t id, std::size_t instanceSize,
                     std::size_t dataSize);
    HResult End(CallRecord& record, HResult result);
    HResult WriteScanCommand(std::span<const std::uint8_t> instance,
                             std::span<const std::uint8_t> data);
    HResult StartPass(const ScanCommandBlock& start);
    void EndPass();
    HResult WriteDiseqc(std::span<const std::uint8_t> instance, std::span<const std::uint8_t> data);
    HResult Poll(std::span<const std::uint8_t> instance, std::span<std::uint8_t> data);
    ScanResultBlock Results(std::int64_t nowMs) const;
    const Satellite* SelectedSatellite() const;

    Clock& m_clock;
    SimulatedTunerConfig m_config;
    std::optional<ScanPass> m_pass;
    std::uint64_t m_passCount = 0;
};

CallRecord SimulatedTuner::Impl::Begin(CallKind kind, const Guid& set, std::uint32_t id,
                                       std::size_t instanceSize, std::size_t dataSize) {
    CallRecord record;
    record.kind = kind;
    record.set = set;
    record.id = id;
    record.instanceSize = instanceSize;
    record.dataSize = dataSize;
    record.atMs = m_clock.NowMs();
    return record;
}

HResult SimulatedTuner::Impl::End(CallRecord& record, HResult result) {
    record.result = result;
    m_log.push_back(std::move(record));
    return result;
}

HResult SimulatedTuner::Impl::Set(const Guid& set, std::uint32_t id,
                                  std::span<const std::uint8_t> instance,
                                  std::span<const std::uint8_t> data) {
    CallRecord record = Begin(CallKind::Set, set, id, instance.size(), data.size());
    const Lookup lookup = FindProperty(m_config.flavour, set, id);
    DecodeInto(record, lookup, data);
    const std::optional<std::int32_t> command =
        record.command ? std::optional(record.command->command) : std::nullopt;
    if (const auto refusal = m_faults.Refusal(CallKind::Set, id, command)) return End(record, *refusal);
    if (lookup.entry == nullptr) return End(record, lookup.error);
    switch (lookup.entry->property) {
        case Property::Scan:
            return End(record, WriteScanCommand(instance, data));
        case Property::Diseqc:
            return End(record, WriteDiseqc(instance, data));
        case Property::Probe:
            break;
    }
    return End(record, kAccessRefused);
}

HResult SimulatedTuner::Impl::Get(const Guid& set, std::uint32_t id,
                                  std::span<const std::uint8_t> instance,
                                  std::span<std::uint8_t> data, std::uint32_t* returned) {
    CallRecord record = Begin(CallKind::Get, set, id, instance.size(), data.size());
    if (returned != nullptr) *returned = 0;
    const Lookup lookup = FindProperty(m_config.flavour, set, id);
    if (const auto refusal = m_faults.Refusal(CallKind::Get, id, std::nullopt)) {
        return End(record, *refusal);
    }
    if (lookup.entry == nullptr) return End(record, lookup.error);
    if (lookup.entry->property != Property::Scan) return End(record, kAccessRefused);
    const HResult result = Poll(instance, data);
    if (Succeeded(result) && returned != nullptr) {
        *returned = static_cast<std::uint32_t>(ScanResultBlock::kSize);
    }
    return End(record, result);
}

HResult SimulatedTuner::Impl::QuerySupported(const Guid& set, std::uint32_t id,
                                             std::uint32_t* typeSupport) {
    CallRecord record = Begin(CallKind::QuerySupported, set, id, 0, 0);
    if (typeSupport != nullptr) *typeSupport = 0;
    if (const auto refusal = m_faults.Refusal(CallKind::QuerySupported, id, std::nullopt)) {
        return End(record, *refusal);
    }
    const Lookup lookup = FindProperty(m_config.flavour, set, id);
    if (lookup.entry == nullptr) return End(record, lookup.error);
    if (typeSupport != nullptr) *typeSupport = lookup.entry->support;
    return End(record, S_Ok);
}

HResult SimulatedTuner::Impl::WriteScanCommand(std::span<const std::uint8_t> instance,
                                               std::span<const std::uint8_t> data) {
    if (instance.size() != ScanCommandBlock::kSize || data.size() != ScanCommandBlock::kSize) {
        return E_InvalidArg;
    }
    const ScanCommandBlock block = ScanCommandBlock::Decode(data);
    switch (block.command) {
        case ScanCommandBlock::kStart:
            return StartPass(block);
        case ScanCommandBlock::kStop:
            // Accepted in any state and whatever the other fields hold: the tool sends one at
            // every window close.
            if (m_pass) m_pass->Stop(m_clock.NowMs());
            return S_Ok;
        case ScanCommandBlock::kReturnToNormal:
            EndPass();
            m_blindScanStatus = false;
            return S_Ok;
        default:
            return E_InvalidArg;
    }
}

HResult SimulatedTuner::Impl::StartPass(const ScanCommandBlock& start) {
    if (!start.ValidStart()) return E_InvalidArg;
    const std::uint64_t passNumber = ++m_passCount;
    auto carriers =
        PlanPass(SelectedSatellite(), m_config.dish.lnb, start, m_config.error, passNumber);
    m_pass.emplace(std::move(carriers), start, m_clock.NowMs(), m_config.sweepKHzPerSecond);
    m_blindScanStatus = true;
    return S_Ok;
}

void SimulatedTuner::Impl::EndPass() {
    if (m_pass) m_pass->Stop(m_clock.NowMs());
}

HResult SimulatedTuner::Impl::WriteDiseqc(std::span<const std::uint8_t> instance,
                                          std::span<const std::uint8_t> data) {
    if (!instance.empty() || data.size() != DiseqcCommandBlock::kSize) return E_InvalidArg;
    // Only the committed switch matters to this dish; other messages are sent on to nothing.
    if (const auto input = DiseqcCommandBlock::Decode(data).CommittedInput()) {
        m_selectedInput = *input;
    }
    return S_Ok;
}

HResult SimulatedTuner::Impl::Poll(std::span<const std::uint8_t> instance,
                                   std::span<std::uint8_t> data) {
    // The instance may be the very block about to be overwritten; this driver needs nothing
    // from it, so it is checked for size only.
    if (instance.size() != ScanResultBlock::kSize || data.size() != ScanResultBlock::kSize) {
        return E_InvalidArg;
    }
    if (!m_pass) return E_Unexpected;
    const ScanResultBlock::Bytes bytes = Results(m_clock.NowMs()).Encode();
    std::copy(bytes.begin(), bytes.end(), data.begin());
    return S_Ok;
}

ScanResultBlock SimulatedTuner::Impl::Results(std::int64_t nowMs) const {
    const Faults& faults = m_faults.Current();
    const auto found = m_pass->Found(nowMs);
    const std::size_t written = std::min(found.size(), ScanResultBlock::kCapacity);
    ScanResultBlock block;
    for (std::size_t i = 0; i < written; ++i) {
        const PassCarrier& c = found[i];
        block.records[i] = faults.garbageCodes
                               ? GarbageRecord(c.measured.ifKHz, c.measured.symbolRateSps)
                               : EncodeRecord(m_config.dialect, c.carrier, c.measured.ifKHz,
                                              c.measured.symbolRateSps);
    }
    block.count = faults.reportedCount.value_or(static_cast<std::int32_t>(written));
    const bool finished = !faults.neverFinish && m_pass->Finished(nowMs);
    block.status = finished ? ScanResultBlock::kStatusFinished : ScanResultBlock::kStatusSweeping;
    return block;
}

const Satellite* SimulatedTuner::Impl::SelectedSatellite() const {
    const auto& input = m_config.dish.inputs[static_cast<std::size_t>(m_selectedInput)];
    return input ? &*input : nullptr;
}

SimulatedTuner::SimulatedTuner(Clock& clock, SimulatedTunerConfig config)
    : m_impl(std::make_unique<Impl>(clock, std::move(config))) {}

SimulatedTuner::~SimulatedTuner() = default;

HResult SimulatedTuner::Set(const Guid& set, std::uint32_t id,
                            std::span<const std::uint8_t> instance,
                            std::span<const std::uint8_t> data) {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->Set(set, id, instance, data);
}

HResult SimulatedTuner::Get(const Guid& set, std::uint32_t id,
                            std::span<const std::uint8_t> instance, std::span<std::uint8_t> data,
                            std::uint32_t* returned) {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->Get(set, id, instance, data, returned);
}

HResult SimulatedTuner::QuerySupported(const Guid& set, std::uint32_t id,
                                       std::uint32_t* typeSupport) {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->QuerySupported(set, id, typeSupport);
}

std::vector<CallRecord> SimulatedTuner::CallLog() const {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_log;
}

void SimulatedTuner::ClearCallLog() {
    std::lock_guard lock(m_impl->m_mutex);
    m_impl->m_log.clear();
}

void SimulatedTuner::SetFaults(Faults faults) {
    std::lock_guard lock(m_impl->m_mutex);
    m_impl->m_faults.Reset(std::move(faults));
}

int SimulatedTuner::SelectedInput() const {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_selectedInput;
}

bool SimulatedTuner::InBlindScanStatus() const {
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_blindScanStatus;
}

}  // namespace veltra::sim
