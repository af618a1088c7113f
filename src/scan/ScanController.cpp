// SPDX-License-Identifier: MIT
#include "scan/ScanController.h"

#include <cstdio>

#include "core/ClockWorker.h"
#include "core/ControlIds.h"
#include "core/Saturate.h"
#include "scan/FormExchange.h"
#include "scan/ScanTexts.h"
#include "scan/ScanWorker.h"

namespace veltra {
namespace {

struct PassStatus {
    int band;
    int pol;
    const char* text;
};

constexpr PassStatus kPassStatus[] = {
    {0, 0, "Scanning Low Band Vertical Polarization"},
    {0, 1, "Scanning Low Band Horizontal Polarization"},
    {1, 0, "Scanning High Band Vertical Polarization"},
    {1, 1, "Scanning High Band Horizontal Polarization"},
};

}  // namespace

const char* PassStatusText(int band, int pol) {
    for (const PassStatus& status : kPassStatus) {
        if (status.band == band && status.pol == pol) return status.text;
    }
    return nullptr;
}

namespace {

Message InvalidRange(int low, int high) {
    char text[160];
    std::snprintf(text, sizeof text, texts::kInvalidRange.text, low, high);
    return {texts::kInvalidRange, text};
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// a - b without wrapping.
int Diff(int a, int b) {
    return Saturate32(std::int64_t{a} - b);
}

// A driver that can say why it refused (a busy or forbidden device) is heard out.
void ShowDriverReason(ScanContext& context) {
    const std::string why = context.control.FailureText();
    if (!why.empty()) context.form.MessageBox({texts::kDriverReason, why}, texts::kAppTitle, MessageIcon::None);
}

}  // namespace

ConvertedRange ConvertRange(int lnbType, int band, int lower, int upper, int lof1, int lof2) {
    const auto window = LnbWindow(lnbType, lof1, lof2);
    if (!window)
        return {};
    ConvertedRange range{0, 0, Saturate32(window->low), Saturate32(window->high)};
    if (lnbType == kLnbCBand) {  // the oscillator sits above the band, so the edges swap
        range.ifLower = Diff(lof1, upper), range.ifUpper = Diff(lof1, lower);
        return range;
    }
    // A universal band half sweeps only the part of the range that its window reaches.
    const auto span = BandHalfSpan(lnbType, band, lower, upper, lof1, lof2);
    const int lof = PassLofMHz(lnbType, band, lof1, lof2);
    range.ifLower = Diff(span ? span->lower : lower, lof);
    range.ifUpper = Diff(span ? span->upper : upper, lof);
    return range;
}

void ShowScanEnded(ScanContext& context) {
    Form& form = context.form;
    DialogState& d = context.dialog;
    d.m_scanning = false;
    d.m_allPol = false;
    d.m_allBand = false;
    context.continuationDue = false;
    form.Enable(ids::kStart, true);
    form.Enable(ids::kStop, false);
    SetInputControlsEnabled(form, true);
    // Lines without rows exist when a first poll already reported the pass finished.
    form.Enable(ids::kOutput, !d.m_iniLines.empty() || d.m_carriers.ListedCount() >= 1);
}

void ShowScanStopped(ScanContext& context) {
    context.form.SetProgress(ids::kProgress, 0);
    context.form.SetText(ids::kStatus, texts::kStatusStopped);
    ShowScanEnded(context);
}

ScanController::ScanController(ScanContext& context, std::unique_ptr<JobRunner> runner)
    : m_ctx(context),
      m_rows(context.dialog.m_carriers, context.form, ids::kList),
      m_worker(runner ? std::move(runner) : std::make_unique<ClockWorker>(context.clock)) {}

ScanController::~ScanController() {
    JoinWorker();
}

void ScanController::BeginClose() {
    m_closing = true;
    m_ctx.form.KillTimer(ids::kContinuationTimer);
    m_ctx.continuationDue = false;
}

void ScanController::OnStart() {
    // A second start would wipe what the running scan writes; Start is locked meanwhile, so
    // only a press already on its way gets here.
    if (m_closing || m_ctx.dialog.m_scanning || m_ctx.continuationDue)
        return;
    Form& form = m_ctx.form;
    DialogState& d = m_ctx.dialog;
    d.m_scanStarted = true;
    ReadForm(form, d);
    SetInputControlsEnabled(form, false);
    d.m_channelCount = 0;
    d.m_stopRequest = 0;
    form.Enable(ids::kOutput, false);
    if (!m_ctx.process.ControlInterface())
        return;  // the inputs stay locked
    bool ctrl = false;
    if (Failed(m_ctx.control.QueryScanSupported(&ctrl))) {
        form.MessageBox(ctrl ? texts::kCtrlScanUnsupported : texts::kBdaScanUnsupported,
                        texts::kAppTitle, MessageIcon::None);
        form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
        SetInputControlsEnabled(form, true);
        return;
    }
    const int band = form.GetComboSelection(ids::kBand);
    const int pol = form.GetComboSelection(ids::kPol);
    d.m_allPol = pol == 2;
    d.m_pol = d.m_allPol ? 0 : pol;
    d.m_allBand = band == 2;
    d.m_band = d.m_allBand ? 0 : band;
    const RangeRequest request = Request();
    BandPlan plan;
    if (!RangeRejection(request)) {
        plan = PlanBandHalves(request, band);
        SkipUnreachedHalf(plan);
    }
    d.m_multiPass = d.m_allPol || d.m_allBand;
    d.m_passesPlanned = (d.m_allPol ? 2 : 1) * (d.m_allBand ? 2 : 1);
    if (d.m_diseqc > 0)
        m_ctx.control.SendDiseqc(d.m_band, d.m_pol, d.m_diseqc, form);
    ConvertedRange range;
    if (!ValidateRange(range, true, &plan) || !SendStart(range))
        return;
    form.SetProgress(ids::kProgress, 0);
    form.ListClear(ids::kList);
    d.m_iniLines.clear();
    d.m_iniCount.clear();
    d.m_carriers.Clear();
    d.m_swept.StartScan();
    RecordPassStart();
    d.m_resultBlock = ScanResultBlock{};  // the last scan's last pass is not this scan's
    m_ctx.saver.DiscardPassFile();
    form.Enable(ids::kStart, false);
    form.Enable(ids::kStop, true);
    d.m_scanning = true;  // before the pass runs: a runner may run it all before returning
    LaunchWorker();
}

void ScanController::SetPassStatus() {
    if (const char* text = PassStatusText(m_ctx.dialog.m_band, m_ctx.dialog.m_pol))
        m_ctx.form.SetText(ids::kStatus, text);
}

RangeRequest ScanController::Request() const {
    Form& form = m_ctx.form;
    RangeRequest request;
    request.lnbType = form.GetComboSelection(ids::kLnbType);
    request.lower = LeadingIntOrZero(form.GetText(ids::kFreqLower));
    request.upper = LeadingIntOrZero(form.GetText(ids::kFreqUpper));
    request.switchMHz = LeadingIntOrZero(form.GetText(ids::kLofSwitch));
    request.lof1 = m_ctx.dialog.m_lof1;
    request.lof2 = m_ctx.dialog.m_lof2;
    return request;
}

// The refusal of a range outside the LNB's window, inverted or empty; nothing for a sound one.
std::optional<Message> ScanController::RangeRejection(const RangeRequest& r) const {
    const auto window = LnbWindow(r.lnbType, r.lof1, r.lof2);
    if (!window || r.lower < window->low || r.upper > window->high) {
        const ConvertedRange bounds = ConvertRange(r.lnbType, 0, r.lower, r.upper, r.lof1, r.lof2);
        return InvalidRange(bounds.boundLow, bounds.boundHigh);
    }
    if (r.upper < r.lower)
        return texts::kInvertedRange;
    if (r.upper == r.lower)
        return texts::kEmptyRange;
    return std::nullopt;
}

// "ALL" over a range that only one band half reaches scans that half alone.
void ScanController::SkipUnreachedHalf(const BandPlan& plan) {
    DialogState& d = m_ctx.dialog;
    if (!d.m_allBand || !plan.refusal.empty() || plan.sweeps[0] == plan.sweeps[1])
        return;
    d.m_allBand = false;
    d.m_band = plan.sweeps[0] ? 0 : 1;
}

// The range checks shared by a Start and a continuation; the status names the pass even when
// the input is then rejected. A Start also brings the plan of its band halves, whose refusal
// counts as the range's and whose notes the person is told before the sweep.
bool ScanController::ValidateRange(ConvertedRange& range, bool reenableOnReject,
                                   const BandPlan* plan) {
    Form& form = m_ctx.form;
    SetPassStatus();
    const RangeRequest r = Request();
    range = ConvertRange(r.lnbType, m_ctx.dialog.m_band, r.lower, r.upper, r.lof1, r.lof2);
    std::optional<Message> rejection = RangeRejection(r);
    if (!rejection && plan && !plan->refusal.empty())
        rejection = Message(texts::kBandPlanRefusal, plan->refusal);
    if (!rejection) {
        if (plan && !plan->notes.empty())
            form.MessageBox({texts::kBandPlanNote, JoinedLines(plan->notes)}, texts::kAppTitle,
                            MessageIcon::Information);
        return true;
    }
    form.MessageBox(*rejection, texts::kAppTitle, MessageIcon::None);
    if (reenableOnReject)
        SetInputControlsEnabled(form, true);
    return false;
}

bool ScanController::SendStart(const ConvertedRange& range) {
    DialogState& d = m_ctx.dialog;
    const int lowerKHz = Saturate32(std::int64_t{range.ifLower} * 1000);
    const int upperKHz = Saturate32(std::int64_t{range.ifUpper} * 1000);
    if (Succeeded(
            m_ctx.control.StartPass(d.m_commandBlock, d.m_pol, lowerKHz, upperKHz, d.m_band))) {
        return true;
    }
    m_ctx.form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
    ShowDriverReason(m_ctx);
    SetInputControlsEnabled(m_ctx.form, true);
    return false;
}

// The pass's span is what the driver was sent for it, not what the fields say now.
void ScanController::RecordPassStart() {
    DialogState& d = m_ctx.dialog;
    const int lnbType = m_ctx.form.GetComboSelection(ids::kLnbType);
    const PassInfo pass{m_ctx.process.tunerFamily, lnbType,
                        PassLofMHz(lnbType, d.m_band, d.m_lof1, d.m_lof2), d.m_band, d.m_pol};
    d.m_swept.BeginPass(pass, d.m_commandBlock);
}

void ScanController::ContinueScan() {
    Form& form = m_ctx.form;
    SetInputControlsEnabled(form, false);
    m_ctx.dialog.m_stopRequest = 0;
    // The block is this pass's from now on: the last one is in the pass file already, and a
    // pass that never polls must not export it a second time.
    m_ctx.dialog.m_resultBlock = ScanResultBlock{};
    form.Enable(ids::kOutput, false);
    if (!m_ctx.process.ControlInterface()) {
        form.MessageBox(texts::kNoControl, texts::kAppTitle, MessageIcon::None);
        return ShowScanEnded(m_ctx);  // the finished passes stay, as after a Stop
    }
    if (Failed(m_ctx.control.QueryScanSupported())) {
        form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
        return ShowScanEnded(m_ctx);
    }
    ConvertedRange range;
    if (!ValidateRange(range, false) || !SendStart(range))
        return ShowScanEnded(m_ctx);
    RecordPassStart();
    form.SetProgress(ids::kProgress, 0);
    form.Enable(ids::kStart, false);
    form.Enable(ids::kStop, true);
    LaunchWorker();
}

// The scan ends when the worker has ended the stopped pass (it stays locked until then, so a
// Start is never shown usable and then ignored); in the gap between two passes no driver pass
// runs, and the next one is simply called off.
void ScanController::OnStop() {
    Form& form = m_ctx.form;
    DialogState& d = m_ctx.dialog;
    if (!d.m_scanning)
        return;  // no scan to stop
    d.m_stopRequest = 1;
    if (m_ctx.continuationDue) {
        form.KillTimer(ids::kContinuationTimer);
        return ShowScanStopped(m_ctx);
    }
    // A refused stop keeps the request: the worker still ends the scan with its pass.
    if (Failed(m_ctx.control.QueryScanSupported())) {
        form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
        return;
    }
    form.SetProgress(ids::kProgress, 0);
    if (Failed(m_ctx.control.StopPass(d.m_commandBlock))) {
        form.MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
        return;
    }
    form.SetText(ids::kStatus, texts::kStatusStopped);
    form.Enable(ids::kStop, false);
}

void ScanController::OnTimer(int timerId) {
    if (timerId != ids::kContinuationTimer)
        return;
    m_ctx.form.KillTimer(timerId);  // one tick only
    const bool due = m_ctx.continuationDue.exchange(false);
    if (due && !m_closing)
        ContinueScan();
}

void ScanController::LaunchWorker() {
    JoinWorker();  // the previous pass has left the worker and touches nothing more
    m_ctx.workerActive = true;
    m_worker->Run([this] { ScanWorkerMain(m_ctx); });
}

void ScanController::JoinWorker() {
    m_worker->Wait();
}

void ScanController::WaitForWorker() {
    m_ctx.form.PumpUntil([this] { return !m_ctx.workerActive; });
    JoinWorker();
}

}  // namespace veltra
