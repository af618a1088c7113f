// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <thread>

#include "core/Clock.h"
#include "core/DialogLogic.h"

namespace veltra {

// The "Notice" dialog shown while the tuner returns to normal status: a progress bar filled
// over about six seconds, then the success text and a usable OK. It is paced by time alone and
// cannot be closed before it has finished.
class NoticeDialog final : public DialogLogic {
public:
    static constexpr int kTemplateId = 130;
    static constexpr const char* kWaitingText =
        "It is on changing Blind Status to Normal Status,Please wait a few second!";
    static constexpr const char* kDoneText =
        "Changed to Normal Status success,you can close Blind Scan Tool now,Thanks!";

    explicit NoticeDialog(Clock& clock) : m_clock(clock) {}
    ~NoticeDialog() override;

    int TemplateId() const override { return kTemplateId; }
    bool OnInitDialog() override;
    void OnDialogEnded() override;
    void OnTimer(int timerId) override;
    void OnClicked(int id) override;
    void OnEnter() override;
    void OnEscape() override;
    void OnClose() override;

    bool Done() const { return m_done; }

private:
    void ProgressThread();
    // Runs `update` on the dialog's thread unless the dialog has ended meanwhile.
    void Update(const std::function<void(Form&)>& update);

    Clock& m_clock;
    std::atomic<bool> m_done{false};
    bool m_ended = false;  // user-interface thread only
    std::thread m_progress;
    std::atomic<bool> m_progressRunning{false};
};

}  // namespace veltra
