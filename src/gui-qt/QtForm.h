// SPDX-License-Identifier: MIT
#pragma once


#include "core/Clock.h"
#include "core/Form.h"
#include "core/FormTimers.h"
#include "gui-qt/FormWindow.h"
#include "gui-qt/QtPrompts.h"
#include "gui-qt/UiThread.h"

namespace veltra::qt {

// The form seam over a dialog's real widgets, found by control id. Mirrors the headless form:
// setting a text raises its change event, setting a combo selection raises nothing, a person's
// combo choice raises the selection event, window timers repeat until killed, and other threads
// reach the form only through Send.
class QtForm final : public Form {
public:
    QtForm(FormWindow& window, UiThread& ui, Prompts& prompts);
    ~QtForm() override;
    QtForm(const QtForm&) = delete;
    QtForm& operator=(const QtForm&) = delete;

    FormWindow& Window() { return m_window; }
    std::optional<int> EndResult() const { return m_endResult; }
    bool TimerActive(int timerId) const { return m_timers.Active(timerId); }

    void SetEvents(FormEvents* events) override;
    std::string GetText(int id) override;
    void SetText(int id, const std::string& text) override;
    void InsertComboItem(int id, int index, const std::string& text) override;
    int GetComboSelection(int id) override;
    void SetComboSelection(int id, int index) override;
    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) override;
    void Show(int id, bool visible) override;
    bool IsVisible(int id) override;
    void SetLimit(int id, int maxChars) override;
    void Focus(int id, bool selectAll) override;
    void SetListColumns(int id, const std::vector<ListColumn>& columns) override;
    int ListCount(int id) override;
    int ListInsert(int id, int index, const std::string& text) override;
    void ListSetCell(int id, int row, int column, const std::string& text) override;
    std::string ListCell(int id, int row, int column) override;
    void ListClear(int id) override;
    int GetListSelection(int id) override;
    void SetListSelection(int id, int row) override;
    void SetProgressRange(int id, int low, int high) override;
    void SetProgress(int id, int position) override;
    int Progress(int id) override;
    void SetCaption(const std::string& caption) override;
    void AddSystemMenuCommand(int command, const std::string& text) override;
    void MessageBox(const Message& message, const std::string& caption,
                    MessageIcon icon) override;
    std::optional<std::string> SaveFileDialog(const SaveDialogRequest& request) override;
    void SetTimer(int timerId, int ms) override;
    void KillTimer(int timerId) override;
    void EndDialog(int result) override;
    void Send(std::function<void()> work) override;
    bool PumpUntil(const std::function<bool()>& done) override;

private:
    void ConnectPersonEvents();

    FormWindow& m_window;
    UiThread& m_ui;
    Prompts& m_prompts;
    std::optional<int> m_endResult;
    // Last: gone first, so no tick reaches a form that is being taken apart.
    FormTimers m_timers{m_ui.GetClock(),
                        [ui = &m_ui](std::function<void()> work) { ui->Post(std::move(work)); },
                        [this](int id) { m_window.Raise([id](FormEvents& e) { e.OnTimer(id); }); }};
};

}  // namespace veltra::qt
