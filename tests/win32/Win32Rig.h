// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/DialogLogic.h"
#include "core/VirtualClock.h"
#include "win32/UiThread.h"
#include "win32/Win32Form.h"
#include "win32/Win32ModalHost.h"

namespace veltra::test {

// A logic for any of the program's templates that records what the window tells it, as
// "clicked 1", "text 1016", "selection 1017", "double 1023", "timer 715", "enter", "escape",
// "close", "system 16".
class RecordingDialog final : public DialogLogic {
public:
    explicit RecordingDialog(int templateId) : m_templateId(templateId) {}

    int TemplateId() const override { return m_templateId; }
    bool OnInitDialog() override;
    void OnDialogEnded() override;
    void OnClicked(int id) override { Record("clicked", id); }
    void OnTextChanged(int id) override { Record("text", id); }
    void OnSelectionChanged(int id) override { Record("selection", id); }
    void OnDoubleClicked(int id) override { Record("double", id); }
    void OnTimer(int timerId) override;
    void OnEnter() override { events.push_back("enter"); }
    void OnEscape() override { events.push_back("escape"); }
    void OnClose() override { events.push_back("close"); }
    void OnSystemCommand(int command) override { Record("system", command); }

    bool Saw(const std::string& event) const;
    int Count(const std::string& event) const;

    std::vector<std::string> events;
    std::function<bool(Form&)> onInit;        // the initialisation's work; returns its result
    std::function<void(int)> onTimer;         // besides recording the tick
    bool initialised = false;
    bool windowAtEnd = false;                 // the window still existed at OnDialogEnded

private:
    void Record(const char* what, int id) { events.push_back(std::string(what) + " " + std::to_string(id)); }

    int m_templateId;
};

// The Win32 host on a virtual clock, with the program's templates (compiled into the test).
struct Win32Rig {
    Win32Rig();

    // Runs the dialog modally; `act` runs inside its modal loop once it is shown. The dialog
    // ends with OK after `act` unless `act` ended it.
    int Run(RecordingDialog& dialog, const std::function<void(win32::Win32Form&)>& act);
    // Handles the loop's messages until `done` holds; false when it never does.
    bool PumpUntil(const std::function<bool()>& done);

    VirtualClock clock;
    win32::UiThread ui{clock};
    win32::Win32ModalHost host{ui, GetModuleHandleW(nullptr)};
};

// Window messages as a person's actions or as the GUI driver sends them.
void PressKey(HWND control, WPARAM key);
void Command(HWND dialog, int id, int code);
std::wstring WindowText(HWND window);
// The first top-level window of this thread that `matches`, or none.
HWND FindThreadWindow(const std::function<bool(HWND)>& matches);

}  // namespace veltra::test
