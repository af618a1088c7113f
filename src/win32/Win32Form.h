// SPDX-License-Identifier: MIT
#pragma once

#include "win32/WinApi.h"

#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Form.h"
#include "core/FormTimers.h"
#include "win32/ListControl.h"
#include "win32/UiThread.h"

namespace veltra::win32 {

// The form seam over the real controls of a dialog made from its template, found by control
// id. Mirrors the headless form: setting a text raises its change event (whatever the kind of
// control), setting a combo selection raises nothing, window timers repeat until killed, and
// other threads reach the form only through Send. What a person does arrives through Raise,
// called by the dialog procedure; once the dialog has ended, nothing more is raised.
class Win32Form final : public Form {
public:
    // `listBoxMark`: shown after each row of the dialog's list box, never part of its text.
    Win32Form(HWND dialog, UiThread& ui, std::wstring listBoxMark = {});
    ~Win32Form() override = default;
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;

    HWND Window() const { return m_dialog; }
    HWND Control(int id) const { return GetDlgItem(m_dialog, id); }
    bool Ended() const { return m_endResult.has_value(); }
    std::optional<int> EndResult() const { return m_endResult; }
    bool TimerActive(int timerId) const { return m_timers.Active(timerId); }

    // The dialog procedure's side.
    void Raise(const std::function<void(FormEvents&)>& event);
    // True while the form itself writes a control's text (its own change event follows).
    bool SettingText() const { return m_settingText > 0; }
    // The dialog became active: a default button enabled meanwhile takes the focus now.
    void OnActivated();
    // A system-menu command that the logic added (the low four bits are the system's).
    bool OwnsSystemCommand(WPARAM command) const;

    void SetEvents(FormEvents* events) override { m_events = events; }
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
    ListControl List(int id) const { return ListControl(Control(id), m_listBoxMark); }
    LRESULT SendTo(int id, UINT message, WPARAM wParam, LPARAM lParam, LRESULT missing = 0);
    void MoveFocusOff(HWND control);
    void FocusAsDefault(HWND control);
    HWND Owner() const;

    HWND m_dialog;
    UiThread& m_ui;
    std::wstring m_listBoxMark;
    FormEvents* m_events = nullptr;
    std::optional<int> m_endResult;
    int m_settingText = 0;
    std::vector<int> m_systemCommands;
    HWND m_defaultOnActivation = nullptr;  // enabled while another window was active
    // Last: gone first, so no tick reaches a form that is being taken apart.
    FormTimers m_timers{m_ui.GetClock(),
                        [ui = &m_ui](std::function<void()> work) { ui->Post(std::move(work)); },
                        [this](int id) { Raise([id](FormEvents& e) { e.OnTimer(id); }); }};
};

}  // namespace veltra::win32
