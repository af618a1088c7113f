// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/FrontendTuner.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "scan/DiseqcCommandBlock.h"
#include "scan/ScanResultBlock.h"
#include "tuner/linuxdvb/DishCommands.h"
#include "tuner/linuxdvb/StepSweep.h"
#include "tuner/linuxdvb/TunerTexts.h"
#include "tuner/linuxdvb/ReadingRecord.h"

namespace veltra::linuxdvb {
namespace {

// The usual settling time of the dish after a change of voltage and after a DiSEqC message.
constexpr std::int64_t kDishSettleMs = 15;

std::string ErrorText(int error) { return std::generic_category().message(-error); }

}  // namespace

// Hands the sweep's findings to the polls.
class FrontendTuner::Sink final : public SweepSink {
public:
    explicit Sink(FrontendTuner& tuner) : m_tuner(tuner) {}
    bool StopRequested() override { return m_tuner.m_stop.load(); }
    void Found(const Reading& reading) override {
        const std::lock_guard lock(m_tuner.m_mutex);
        m_tuner.m_found.push_back(reading);
    }

private:
    FrontendTuner& m_tuner;
};

FrontendTuner::FrontendTuner(SystemCalls& calls, Clock& clock, FrontendDevice device,
                             std::unique_ptr<SweepStrategy> strategy)
    : m_calls(calls),
      m_clock(clock),
      m_device(std::move(device)),
      m_strategy(strategy ? std::move(strategy) : std::make_unique<StepSweep>()),
      m_frontend(calls, m_device.path) {}

FrontendTuner::~FrontendTuner() {
    m_stop = true;
    JoinSweep();
    Release();
}

// The USB tuner's CTRL group, as the tool's own driver answers it.
HResult FrontendTuner::Set(const Guid& set, std::uint32_t id,
                           std::span<const std::uint8_t> instance,
                           std::span<const std::uint8_t> data) {
    return m_dispatcher.Set(set, id, instance, data);
}

HResult FrontendTuner::Get(const Guid& set, std::uint32_t id,
                           std::span<const std::uint8_t> instance, std::span<std::uint8_t> data,
                           std::uint32_t* returned) {
    return m_dispatcher.Get(set, id, instance, data, returned);
}

HResult FrontendTuner::QuerySupported(const Guid& set, std::uint32_t id,
                                      std::uint32_t* typeSupport) {
    return m_dispatcher.QuerySupported(set, id, typeSupport);
}

std::string FrontendTuner::FailureText() {
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

HResult FrontendTuner::Start(const ScanCommandBlock& start) {
    const std::lock_guard command(m_commandMutex);
    return StartPass(start);
}

HResult FrontendTuner::Stop() {
    const std::lock_guard command(m_commandMutex);
    m_stop = true;  // the sweep ends within one tune; polls then say finished
    return S_Ok;
}

HResult FrontendTuner::ReturnToNormal() {
    const std::lock_guard command(m_commandMutex);
    m_stop = true;
    JoinSweep();
    Release();
    return S_Ok;
}

HResult FrontendTuner::StartPass(const ScanCommandBlock& start) {
    m_stop = true;
    JoinSweep();
    if (!m_frontend.IsOpen()) {
        const int rc = m_frontend.Open(O_RDWR | O_NONBLOCK);
        if (rc < 0) return Refuse(OpenRefusalText(m_device.name, rc));
    }
    if (const int rc = SetUpDish(start); rc < 0) {
        if (rc == -ENODEV) m_frontend.Close();
        return Refuse(DishRefusalText(m_device.name, ErrorText(rc)));
    }
    {
        const std::lock_guard lock(m_mutex);
        m_found.clear();
        m_passStarted = true;
        m_passPolled = false;
        m_sweepDone = false;
        m_handed = 0;
        m_sweepFailure.clear();
        m_failure.clear();
    }
    m_stop = false;
    const SweepPass pass{static_cast<std::uint32_t>(start.lowerKHz),
                         static_cast<std::uint32_t>(start.upperKHz), ScanCommandBlock::kLowestIfKHz,
                         ScanCommandBlock::kHighestIfKHz};
    m_sweep = m_clock.StartThread([this, pass] { Sweep(pass); });
    return S_Ok;
}

// Tone off, the voltage of the polarisation, the switch input, then the tone of the band.
int FrontendTuner::SetUpDish(const ScanCommandBlock& start) {
    const bool horizontal = start.polarisation == 1;
    const bool high = start.band == 1;
    int rc = m_frontend.SetTone(SEC_TONE_OFF);
    if (rc == 0) rc = m_frontend.SetVoltage(VoltageFor(horizontal));
    if (rc == 0 && m_diseqcInput) {
        m_clock.SleepMs(kDishSettleMs);
        rc = m_frontend.SendDiseqc(CommittedSwitch(*m_diseqcInput, horizontal, high));
        if (rc == 0) m_clock.SleepMs(kDishSettleMs);
    }
    if (rc == 0) rc = m_frontend.SetTone(ToneFor(high));
    return rc;
}

void FrontendTuner::Sweep(SweepPass pass) {
    Sink sink(*this);
    const SweepResult result = m_strategy->Run(m_frontend, m_clock, pass, sink);
    std::string failure;
    if (result.error == -ENODEV) {
        failure = GoneText(m_device.name);
        m_frontend.Close();  // only this thread uses it until the next command joins it
    } else if (result.error < 0) {
        failure = TuneFailureText(m_device.name, result.errorAtKHz, ErrorText(result.error));
    } else if (!result.stopped && result.tunes > 0 && result.answered == 0) {
        failure = NoAnswerText(m_device.name, result.tunes);
    }
    const std::lock_guard lock(m_mutex);
    m_sweepFailure = failure;
    m_sweepDone = true;
}

HResult FrontendTuner::Poll(ScanResultBlock& block) {
    const std::lock_guard lock(m_mutex);
    if (!m_passStarted) return E_Unexpected;
    const std::size_t count = std::min(m_found.size(), ScanResultBlock::kCapacity);
    // A failed sweep hands over the carriers it locked since the last poll at one more poll, as
    // one still sweeping; only the poll after it fails, with the reason. A failing poll carries
    // no block, so they would be lost otherwise.
    if (!m_sweepFailure.empty() && count <= m_handed) {
        m_failure = m_sweepFailure;
        return E_Fail;
    }
    for (std::size_t i = 0; i < count; ++i) block.records[i] = EncodeReading(m_found[i]);
    block.count = static_cast<std::int32_t>(count);
    // The worker lists a pass's carriers from its second poll on: a pass is never over at its
    // first poll, however fast the sweep (no real frontend sweeps a band in no time).
    const bool finished = m_sweepDone && m_sweepFailure.empty() && m_passPolled;
    block.status = finished ? ScanResultBlock::kStatusFinished : ScanResultBlock::kStatusSweeping;
    m_passPolled = true;
    m_handed = count;
    return S_Ok;
}

HResult FrontendTuner::Diseqc(const DiseqcCommandBlock& message) {
    // Only the committed switch's input is kept: each pass sends the message again with its
    // own polarisation and band, since a change of voltage or tone may reset the switch.
    const auto input = message.CommittedInput();
    if (!input) return E_InvalidArg;
    const std::lock_guard command(m_commandMutex);
    m_diseqcInput = *input;
    return S_Ok;
}

void FrontendTuner::JoinSweep() {
    if (m_sweep.joinable()) m_sweep.join();
}

// The LNB loses its power and the descriptor is closed, so other programs may use the tuner.
void FrontendTuner::Release() {
    if (!m_frontend.IsOpen()) return;
    m_frontend.SetTone(SEC_TONE_OFF);
    m_frontend.SetVoltage(SEC_VOLTAGE_OFF);
    m_frontend.Close();
}

HResult FrontendTuner::Refuse(std::string text) {
    const std::lock_guard lock(m_mutex);
    m_failure = std::move(text);
    return E_Fail;
}

}  // namespace veltra::linuxdvb
