// SPDX-License-Identifier: MIT
#include "ui/NoticeDialog.h"

#include "core/ControlIds.h"

namespace veltra {
namespace {

// After a 500 ms delay the bar gains 7 points every 500 ms for 11 steps, reaching 77, and then
// jumps to 100: about six seconds in all.
constexpr int kStartDelayMs = 500;
constexpr int kSteps = 11;
constexpr int kStepSize = 7;
constexpr int kStepMs = 500;

}  // namespace

NoticeDialog::~NoticeDialog() {
    if (m_progress.joinable()) m_progress.join();
}

bool NoticeDialog::OnInitDialog() {
    Form& form = GetForm();
    form.SetProgressRange(ids::kProgress, 0, 100);
    form.SetText(ids::kNoticeText, kWaitingText);
    form.SetTimer(ids::kContinuationTimer, kStartDelayMs);
    form.Enable(ids::kOk, false);
    return true;
}

// The timer fires once. A tick that arrives after the thread has started finds it joinable and
// returns.
void NoticeDialog::OnTimer(int timerId) {
    if (timerId != ids::kContinuationTimer) return;
    GetForm().KillTimer(timerId);
    if (m_progress.joinable()) return;
    m_progressRunning = true;
    m_progress = m_clock.StartThread([this] { ProgressThread(); });
}

// The lambda captures by reference, so it holds only while Send runs it before returning. m_ended
// is read on the dialog's thread.
void NoticeDialog::Update(const std::function<void(Form&)>& update) {
    Form& form = GetForm();
    form.Send([&] {
        if (!m_ended) update(form);
    });
}

void NoticeDialog::ProgressThread() {
    for (int step = 1; step <= kSteps; ++step) {
        Update([step](Form& f) { f.SetProgress(ids::kProgress, step * kStepSize); });
        m_clock.SleepMs(kStepMs);
    }
    Update([](Form& f) { f.SetProgress(ids::kProgress, 100); });
    m_done = true;
    // From here the person may close the dialog at any moment; Update drops what comes late.
    Update([](Form& f) { f.Enable(ids::kOk, true); });
    Update([](Form& f) { f.SetText(ids::kNoticeText, kDoneText); });
    m_progressRunning = false;
}

// m_ended is set first so that later updates are dropped. Messages are pumped until the thread
// clears its flag, so its pending sends are handled, and then it is joined.
void NoticeDialog::OnDialogEnded() {
    m_ended = true;
    GetForm().PumpUntil([this] { return !m_progressRunning; });
    if (m_progress.joinable()) m_progress.join();
}

// The buttons do nothing until the progress thread sets m_done.
void NoticeDialog::OnClicked(int id) {
    if (!m_done)
        return;
    if (id == ids::kOk) GetForm().EndDialog(kResultOk);
    if (id == ids::kCancel) GetForm().EndDialog(kResultCancel);
}

void NoticeDialog::OnEnter() {
    if (m_done)
        GetForm().EndDialog(kResultCancel);
}

// Escape does the same as Enter: it closes with Cancel, and only once the dialog is done.
void NoticeDialog::OnEscape() {
    OnEnter();
}

void NoticeDialog::OnClose() {
    if (m_done)
        GetForm().EndDialog(kResultCancel);
}

}  // namespace veltra
