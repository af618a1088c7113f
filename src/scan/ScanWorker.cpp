// SPDX-License-Identifier: MIT
#include "scan/ScanWorker.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "core/ControlIds.h"
#include "scan/FormExchange.h"
#include "scan/Lnb.h"
#include "scan/Naming.h"
#include "scan/ScanController.h"
#include "scan/ScanTexts.h"

namespace veltra {
namespace {

constexpr std::int64_t kPollPeriodMs = 2000;
constexpr int kProgressCeiling = 93;
constexpr int kContinuationDelayMs = 500;
// After Stop, how long the driver has to report the end of its pass before the worker ends
// the pass itself: a driver that never reports it would otherwise keep the tool scanning, and
// so unable to close, for ever.
constexpr std::int64_t kStopGraceMs = 10000;

class PassRunner {
public:
    explicit PassRunner(ScanContext& ctx) : m_ctx(ctx), m_form(ctx.form), m_d(ctx.dialog) {}
    int Run();

private:
    void Show(const Message& message) {
        m_form.Send([&] { m_form.MessageBox(message, texts::kAppTitle, MessageIcon::None); });
    }
    void ReadOscillator();
    void NoteSweep();
    void NoteSwept(std::span<const TransponderRecord> records, bool completed);
    bool SweptToEnd() const { return m_d.m_resultBlock.Finished() && m_d.m_stopRequest == 0; }
    PassInfo Pass() const {
        return {m_ctx.process.tunerFamily, m_lnbType, m_lof, m_d.m_band, m_d.m_pol};
    }
    void KeepRecords(bool completed);
    void ShowPoll(int polls);
    void EndDriverPass();
    void RecordPass();
    void KeepFound();
    bool FirstOfSeveral() const;
    bool Advance();
    void SavePass(const char* source) { m_ctx.saver.SavePassXml(source, kPassFileName); }
    void Conclude(bool nextPass);
    int EndAfterFailure(const MessageText& failure, int result);
    bool StopOverdue();
    void WaitForNextPoll();

    ScanContext& m_ctx;
    Form& m_form;
    DialogState& m_d;
    int m_lnbType = -1;
    int m_lof = 0;
    std::optional<std::int64_t> m_stopSeenMs;  // first poll that found Stop pressed
    std::int64_t m_nextPollMs = 0;             // the poll grid of this pass
    std::int64_t m_driverStoppedMs = 0;        // when the driver was told the pass is over
};

// Polls keep to a grid of 2000 ms from the first one, so the time a poll and its hand-over to
// the dialog take does not add up over a pass. A poll that is late is taken at once.
void PassRunner::WaitForNextPoll() {
    m_nextPollMs += kPollPeriodMs;
    const std::int64_t now = m_ctx.clock.NowMs();
    if (m_nextPollMs < now) m_nextPollMs = now;
    m_ctx.clock.SleepMs(m_nextPollMs - now);
}

bool PassRunner::StopOverdue() {
    if (m_d.m_stopRequest == 0)
        return false;
    const std::int64_t now = m_ctx.clock.NowMs();
    if (!m_stopSeenMs) m_stopSeenMs = now;
    return now - *m_stopSeenMs >= kStopGraceMs;
}

// What a good poll swept, on the dialog's thread, as every other change of the scan's state
// that a view follows. `completed`: a finished status after a Stop only says that the sweep has
// ended, not that it covered the pass; the request is read after the poll, so a Stop sent
// before the driver answered is never taken for a pass that ran to its end.
void PassRunner::NoteSwept(std::span<const TransponderRecord> records, bool completed) {
    m_d.m_swept.Reached(records);
    if (completed) m_d.m_swept.Completed();
}

// The first poll of a pass, which lists nothing.
void PassRunner::NoteSweep() {
    const auto records = m_d.m_resultBlock.ValidRecords();
    const bool completed = SweptToEnd();
    m_form.Send([&] { NoteSwept(records, completed); });
}

void PassRunner::ReadOscillator() {
    m_form.Send([&] { m_lnbType = m_form.GetComboSelection(ids::kLnbType); });
    m_lof = PassLofMHz(m_lnbType, m_d.m_band, m_d.m_lof1, m_d.m_lof2);
}

// The pass's valid records as its carriers, and those that are new to the scan as its channel
// lines, numbered on from the running total; before the scan's end can enable Output. The model
// changes on the dialog's thread, where its views follow it.
void PassRunner::KeepRecords(bool completed) {
    const auto records = m_d.m_resultBlock.ValidRecords();
    std::vector<TransponderRecord> fresh;
    m_form.Send([&] { fresh = m_d.m_carriers.EndPass(Pass(), records, completed); });
    m_d.m_channelCount += static_cast<std::int32_t>(fresh.size());
    AppendChannelLines(m_d.m_iniLines, fresh, m_d.m_channelCount, m_lnbType, m_lof, m_d.m_pol);
}

// One hand-over per poll: the progress step, then the poll's records to the carriers, which
// list each new one at its slot position. A carrier is listed once, whichever poll or band
// half measured it first; the other polarisation is another carrier.
void PassRunner::ShowPoll(int polls) {
    const auto records = m_d.m_resultBlock.ValidRecords();
    const bool completed = SweptToEnd();
    m_form.Send([&] {
        NoteSwept(records, completed);
        if (polls <= kProgressCeiling) m_form.SetProgress(ids::kProgress, polls);
        m_d.m_carriers.Poll(records);
    });
}

// The pause before the next pass runs from the driver's stop, not from the dialog's reply.
void PassRunner::EndDriverPass() {
    const HResult stopped = m_ctx.control.StopPass(m_d.m_commandBlock);
    m_driverStoppedMs = m_ctx.clock.NowMs();
    if (Failed(stopped)) {
        m_form.Send([&] {
            m_form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
        });
    }
    m_form.Send([&] { m_form.SetProgress(ids::kProgress, 100); });
}

void PassRunner::RecordPass() {
    if (m_d.m_allPol && m_d.m_allBand && m_d.m_pol == 1 && m_d.m_band == 1) {
        m_d.m_allPol = false;  // the fourth pass of four is the last
        m_d.m_allBand = false;
    }
    KeepRecords(SweptToEnd());
    if (!m_d.m_allPol && !m_d.m_allBand) {
        m_form.Send([&] { m_form.SetText(ids::kStatus, texts::kStatusCompleted); });
        char text[64];
        std::snprintf(text, sizeof text, texts::kChannelNumber.text, m_d.m_channelCount);
        Show({texts::kChannelNumber, text});
        m_d.m_iniCount += "0=" + std::to_string(m_d.m_channelCount) + "\n";
    }
}

// Whether the pass just ended is the first of a scan with several: a scan over one "ALL"
// clears its flag after its first pass, a scan over both only moves on from V low band.
bool PassRunner::FirstOfSeveral() const {
    const bool allPol = m_d.m_allPol;
    const bool allBand = m_d.m_allBand;
    if (allPol && allBand) return m_d.m_pol == 0 && m_d.m_band == 0;
    return allPol || allBand;
}

// Decided on the user-interface thread, where Stop runs: a Stop pressed at any moment of the
// pass's end either ends the scan here or finds the continuation due and calls it off.
void PassRunner::Conclude(bool nextPass) {
    m_form.Send([&] {
        if (m_d.m_stopRequest != 0) return ShowScanStopped(m_ctx);
        if (!nextPass) return ShowScanEnded(m_ctx);
        m_ctx.continuationDue = true;
        // The pause between passes runs from the driver's stop, whatever the pass save took.
        const std::int64_t spent = m_ctx.clock.NowMs() - m_driverStoppedMs;
        m_form.SetTimer(ids::kContinuationTimer,
                        static_cast<int>(std::clamp<std::int64_t>(kContinuationDelayMs - spent, 0,
                                                                  kContinuationDelayMs)));
    });
}

// A driver that fails ends the scan: its pass is stopped (quietly, the user has just been told
// that the driver fails) and the dialog is usable again.
int PassRunner::EndAfterFailure(const MessageText& failure, int result) {
    Show(failure);
    if (const std::string why = m_ctx.control.FailureText(); !why.empty()) Show({texts::kDriverReason, why});
    m_ctx.control.StopPass(m_d.m_commandBlock);
    KeepFound();
    m_form.Send([&] { ShowScanEnded(m_ctx); });
    return result;
}

// What the pass found up to the failure (its last good poll) is kept once, as after a Stop,
// so the export holds what was listed; the scan did not complete, so no count line.
void PassRunner::KeepFound() {
    KeepRecords(false);
    // No pass was saved yet: the scan exports as one pass, from the template.
    if (FirstOfSeveral()) m_d.m_multiPass = false;
}

// The pass is saved while m_pol and m_band still name it: the saver reads them. True when
// another pass follows.
bool PassRunner::Advance() {
    const bool allPol = m_d.m_allPol;
    const bool allBand = m_d.m_allBand;
    if (allPol && allBand && m_d.m_pol == 0) {
        SavePass(m_d.m_band == 0 ? "" : kPassFileName);
        m_d.m_pol = 1;
    } else if (allPol && allBand && m_d.m_pol == 1) {
        SavePass(kPassFileName);
        m_d.m_band = 1;
        m_d.m_pol = 0;
    } else if (allPol && m_d.m_pol == 0) {
        SavePass("");
        m_d.m_pol = 1;
        m_d.m_allPol = false;
    } else if (allBand && m_d.m_band == 0) {
        SavePass("");
        m_d.m_band = 1;
        m_d.m_allBand = false;
    } else {
        return false;
    }
    return true;
}

int PassRunner::Run() {
    // The pass is the model's from its very start, so a view that follows the passes (the
    // command line's status line) never shows a pass's status beside the one before it.
    ReadOscillator();
    m_form.Send([&] { m_d.m_carriers.BeginPass(Pass()); });
    if (Failed(m_ctx.control.QueryScanSupported()))
        return EndAfterFailure(texts::kWorkerQueryFailed, 1);
    m_nextPollMs = m_ctx.clock.NowMs();
    if (Failed(m_ctx.control.Poll(m_d.m_resultBlock)))
        return EndAfterFailure(texts::kWorkerPollFailed, 2);
    NoteSweep();
    int polls = 0;
    while (!m_d.m_resultBlock.Finished() && !StopOverdue()) {
        WaitForNextPoll();
        if (Failed(m_ctx.control.Poll(m_d.m_resultBlock)))
            return EndAfterFailure(texts::kWorkerPollFailed, 2);
        ShowPoll(++polls);
    }
    EndDriverPass();
    RecordPass();
    if (m_d.m_stopRequest != 0) {
        // Stopped before any pass was saved, the scan holds one pass, and exports as one: the
        // pass file that a later pass would have extended was never written.
        if (FirstOfSeveral()) m_d.m_multiPass = false;
        m_d.m_allPol = false;  // no further pass
        m_d.m_allBand = false;
    }
    Conclude(Advance());
    return 0;
}

}  // namespace

void AppendChannelLines(std::string& lines, std::span<const TransponderRecord> records,
                        std::int32_t runningTotal, int lnbType, std::int32_t lofMHz,
                        int polarisation) {
    const auto count = static_cast<std::int32_t>(records.size());
    const std::string pol = PolarisationText(polarisation);
    for (std::int32_t i = 0; i < count; ++i) {
        const TransponderRecord& r = records[static_cast<std::size_t>(i)];
        lines += std::to_string(runningTotal - count + i + 1) + "=" +
                 FrequencyText(DownlinkFrequencyKHz(lnbType, lofMHz, r.ifOffsetKHz)) + "," + pol + "," +
                 SymbolRateText(r.symbolRate) + "\n";
    }
}

int RunPass(ScanContext& context) { return PassRunner(context).Run(); }

int ScanWorkerMain(ScanContext& context) {
    int result = 0;
    {
        std::lock_guard lock(context.scanMutex);
        result = RunPass(context);
    }
    context.workerActive = false;
    return result;
}

}  // namespace veltra
