/*
 * Runs a timed progress bar in a dialog that can only be closed once the bar is full. A one-shot
 * timer starts a worker thread, and the worker hands each change to Update, which runs it on the
 * form and drops it once the dialog has ended. OnDialogEnded marks the end, pumps messages until
 * the worker reports it is finished, and then joins it. The destructor joins as well, for a worker
 * left unjoined.
 */
#include "ui/CChangeDlg.h"

#include "core/ControlIds.h"

namespace veltra {
namespace {

constexpr int kStartDelayMs = 500;
constexpr int kSteps = 11;
// Eleven steps of 7 reach 77, after which the bar jumps straight to 100.
constexpr int kStepSize = 7;
constexpr int kStepMs = 500;

}  // namespace

CChangeDlg::~CChangeDlg() {
    if (m_progress.joinable()) m_progress.join();
}

bool CChangeDlg::OnInitDialog() {
    Form& form = GetForm();
    form.SetProgressRange(ids::kProgress, 0, 100);
    form.SetText(ids::kNoticeText, kWaitingText);
    form.SetTimer(ids::kContinuationTimer, kStartDelayMs);
    form.Enable(ids::kOk, false);
    return true;
}

void CChangeDlg::OnTimer(int timerId) {
    if (timerId != ids::kContinuationTimer) return;
    GetForm().KillTimer(timerId);
    // The timer is killed above, and a second tick cannot start a second worker.
    if (m_progress.joinable()) return;
    m_progressRunning = true;
    m_progress = m_clock.StartThread([this] { ProgressThread(); });
}

void CChangeDlg::Update(const std::function<void(Form&)>& update) {
    Form& form = GetForm();
    form.Send([&] {
        if (!m_ended) update(form);
    });
}

void CChangeDlg::ProgressThread() {
    for (int step = 1; step <= kSteps; ++step) {
        Update([step](Form& f) { f.SetProgress(ids::kProgress, step * kStepSize); });
        m_clock.SleepMs(kStepMs);
    }
    Update([](Form& f) { f.SetProgress(ids::kProgress, 100); });
    // Set before the last updates, so the buttons work even when those updates are dropped.
    m_bDone = true;
    // From here the person may close the dialog at any moment; Update drops what comes late.
    Update([](Form& f) { f.Enable(ids::kOk, true); });
    Update([](Form& f) { f.SetText(ids::kNoticeText, kDoneText); });
    m_progressRunning = false;
}

void CChangeDlg::OnDialogEnded() {
    m_ended = true;
    // Pumping instead of joining at once keeps the form answering the worker's Send calls, so the
    // worker can reach its end.
    GetForm().PumpUntil([this] { return !m_progressRunning; });
    if (m_progress.joinable()) m_progress.join();
}

void CChangeDlg::OnClicked(int id) {
    // The buttons do nothing until the worker has filled the bar.
    if (!m_bDone) return;
    if (id == ids::kOk) GetForm().EndDialog(kResultOk);
    if (id == ids::kCancel) GetForm().EndDialog(kResultCancel);
}

void CChangeDlg::OnEnter() {
    // Enter ends the dialog with Cancel, not OK.
    if (m_bDone) GetForm().EndDialog(kResultCancel);
}

void CChangeDlg::OnEscape() { OnEnter(); }

void CChangeDlg::OnClose() {
    if (m_bDone) GetForm().EndDialog(kResultCancel);
}

}  // namespace veltra
