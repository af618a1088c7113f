// SPDX-License-Identifier: MIT
#include "tuner/sim/SimulatedTuner.h"

#include <algorithm>
#include <optional>

#include "scan/ScanResultBlock.h"
#include "tuner/sim/FaultScript.h"
#include "tuner/driver/RecordEncoder.h"
#include "tuner/sim/ScanPass.h"

namespace veltra::sim {
namespace {

using driver::BlindScanProperty;

// Decodes what the driver will act on, so the log shows it even when the call is refused.
void DecodeInto(CallRecord& record, std::optional<BlindScanProperty> property,
                std::span<const std::uint8_t> data) {
    // Only Set calls are decoded, and only when the data size is exactly a block's size. Otherwise
    // the record keeps both decoded fields empty.
    if (!property || record.kind != CallKind::Set) return;
    if (*property == BlindScanProperty::Scan && data.size() == ScanCommandBlock::kSize) {
        record.command = ScanCommandBlock::Decode(data);
    }
    if (*property == BlindScanProperty::Diseqc && data.size() == DiseqcCommandBlock::kSize) {
        record.diseqc = DiseqcCommandBlock::Decode(data);
    }
}

}  // namespace

// The driver's own doings behind the shared property contract; the call log and the scripted
// refusals wrap the contract.
class SimulatedTuner::Impl final : private driver::DriverActions {
public:
    // The dispatcher is given this object as its actions, and it is built after m_config, so the
    // flavour it reads is already set.
    Impl(Clock& clock, SimulatedTunerConfig config)
        : m_clock(clock), m_config(std::move(config)), m_dispatcher(m_config.flavour, *this) {
        m_faults.Reset(m_config.faults);
    }

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data);
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned);
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport);

    // Each public SimulatedTuner method holds this lock around its call into Impl, and the Impl
    // methods take no lock themselves. It is mutable so that the const accessors can lock too.
    mutable std::mutex m_mutex;
    std::vector<CallRecord> m_log;
    FaultScript m_faults;
    // This is the index into m_config.dish.inputs that SelectedSatellite reads. It starts at input
    // A.
    int m_selectedInput = 0;
    bool m_blindScanStatus = false;

private:
    CallRecord Begin(CallKind kind, const Guid& set, std::uint32_t id, std::size_t instanceSize,
                     std::size_t dataSize);
    HResult End(CallRecord& record, HResult result);
    HResult Start(const ScanCommandBlock& start) override;
    HResult Stop() override;
    HResult ReturnToNormal() override;
    HResult Diseqc(const DiseqcCommandBlock& message) override;
    HResult Poll(ScanResultBlock& block) override;
    ScanResultBlock Results(std::int64_t nowMs) const;
    const Satellite* SelectedSatellite() const;

    Clock& m_clock;
    SimulatedTunerConfig m_config;
    driver::PropertyDispatcher m_dispatcher;
    std::optional<ScanPass> m_pass;
    // This counts every Start, so the first pass is number 1.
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
    // The time is taken when the call begins, before any refusal or dispatch.
    record.atMs = m_clock.NowMs();
    return record;
}

// Every path through Set, Get and QuerySupported ends here, so each call, refused or not, adds
// exactly one log record.
HResult SimulatedTuner::Impl::End(CallRecord& record, HResult result) {
    record.result = result;
    m_log.push_back(std::move(record));
    return result;
}

HResult SimulatedTuner::Impl::Set(const Guid& set, std::uint32_t id,
                                  std::span<const std::uint8_t> instance,
                                  std::span<const std::uint8_t> data) {
    CallRecord record = Begin(CallKind::Set, set, id, instance.size(), data.size());
    // Decoding comes before the refusal check, so a refused call still shows its block in the log.
    // The scan command number lets a rule refuse, for example, only a start (1).
    DecodeInto(record, m_dispatcher.PropertyOf(set, id), data);
    const std::optional<std::int32_t> command =
        record.command ? std::optional(record.command->command) : std::nullopt;
    if (const auto refusal = m_faults.Refusal(CallKind::Set, id, command)) return End(record, *refusal);
    return End(record, m_dispatcher.Set(set, id, instance, data));
}

HResult SimulatedTuner::Impl::Get(const Guid& set, std::uint32_t id,
                                  std::span<const std::uint8_t> instance,
                                  std::span<std::uint8_t> data, std::uint32_t* returned) {
    CallRecord record = Begin(CallKind::Get, set, id, instance.size(), data.size());
    // The byte count is cleared before the refusal check, so a refused Get reports 0 bytes.
    if (returned != nullptr) *returned = 0;
    if (const auto refusal = m_faults.Refusal(CallKind::Get, id, std::nullopt)) {
        return End(record, *refusal);
    }
    return End(record, m_dispatcher.Get(set, id, instance, data, returned));
}

HResult SimulatedTuner::Impl::QuerySupported(const Guid& set, std::uint32_t id,
                                             std::uint32_t* typeSupport) {
    CallRecord record = Begin(CallKind::QuerySupported, set, id, 0, 0);
    if (typeSupport != nullptr) *typeSupport = 0;
    if (const auto refusal = m_faults.Refusal(CallKind::QuerySupported, id, std::nullopt)) {
        return End(record, *refusal);
    }
    return End(record, m_dispatcher.QuerySupported(set, id, typeSupport));
}

// Each Start replaces any earlier pass without stopping it. The satellite comes from the input
// selected at this moment, so a later switch message does not change a pass already planned.
HResult SimulatedTuner::Impl::Start(const ScanCommandBlock& start) {
    const std::uint64_t passNumber = ++m_passCount;
    auto carriers =
        PlanPass(SelectedSatellite(), m_config.dish.lnb, start, m_config.error, passNumber);
    m_pass.emplace(std::move(carriers), start, m_clock.NowMs(), m_config.sweepKHzPerSecond);
    m_blindScanStatus = true;
    return S_Ok;
}

// Stop without a pass still succeeds.
HResult SimulatedTuner::Impl::Stop() {
    if (m_pass) m_pass->Stop(m_clock.NowMs());
    return S_Ok;
}

// The pass is stopped but kept, so Poll still answers after a return to normal.
HResult SimulatedTuner::Impl::ReturnToNormal() {
    if (m_pass) m_pass->Stop(m_clock.NowMs());
    m_blindScanStatus = false;
    return S_Ok;
}

HResult SimulatedTuner::Impl::Diseqc(const DiseqcCommandBlock& message) {
    // Only the committed switch matters to this dish; other messages are sent on to nothing.
    if (const auto input = message.CommittedInput()) m_selectedInput = *input;
    return S_Ok;
}

HResult SimulatedTuner::Impl::Poll(ScanResultBlock& block) {
    // A poll before any Start is refused, because there is no pass to report.
    if (!m_pass) return E_Unexpected;
    block = Results(m_clock.NowMs());
    return S_Ok;
}

ScanResultBlock SimulatedTuner::Impl::Results(std::int64_t nowMs) const {
    // The faults are read at poll time, so SetFaults during a scan affects the next poll.
    const Faults& faults = m_faults.Current();
    const auto found = m_pass->Found(nowMs);
    // Carriers beyond the block's capacity are left out of the block, even though the sweep has
    // reached them.
    const std::size_t written = std::min(found.size(), ScanResultBlock::kCapacity);
    ScanResultBlock block;
    for (std::size_t i = 0; i < written; ++i) {
        const PassCarrier& c = found[i];
        // The measured IF and symbol rate are encoded, not the true values.
        block.records[i] = faults.garbageCodes
                               ? driver::GarbageRecord(c.measured.ifKHz, c.measured.symbolRateSps)
                               : driver::EncodeRecord(m_config.dialect, c.carrier, c.measured.ifKHz,
                                              c.measured.symbolRateSps);
    }
    // A scripted count replaces the written count even when it is larger than the number of
    // records filled.
    block.count = faults.reportedCount.value_or(static_cast<std::int32_t>(written));
    // neverFinish keeps the status at sweeping even after a stop.
    const bool finished = !faults.neverFinish && m_pass->Finished(nowMs);
    block.status = finished ? ScanResultBlock::kStatusFinished : ScanResultBlock::kStatusSweeping;
    return block;
}

const Satellite* SimulatedTuner::Impl::SelectedSatellite() const {
    const auto& input = m_config.dish.inputs[static_cast<std::size_t>(m_selectedInput)];
    // An empty input gives no satellite, and PlanPass then plans no carriers.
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
    // The log is copied under the lock, so the caller's copy is not changed by later calls.
    return m_impl->m_log;
}

void SimulatedTuner::ClearCallLog() {
    std::lock_guard lock(m_impl->m_mutex);
    m_impl->m_log.clear();
}

void SimulatedTuner::SetFaults(Faults faults) {
    std::lock_guard lock(m_impl->m_mutex);
    // The replaced faults apply from the next call onward.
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
