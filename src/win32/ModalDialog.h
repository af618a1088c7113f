// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/DialogLogic.h"
#include "win32/UiThread.h"
#include "win32/Win32Form.h"
#include "win32/WindowLook.h"
#include "win32/WinApi.h"

namespace veltra::win32 {

// One modal run of a dialog, as the dialog framework does it: the window made from the
// template with the innermost open dialog as owner, that owner disabled, the logic's template
// and initialisation, a message loop of its own until the logic ends the dialog, then the
// logic's last word while the window still exists, and the owner enabled again.
class ModalDialog {
public:
    using OnShown = std::function<void(DialogLogic&, Win32Form&)>;

    ModalDialog(DialogLogic& logic, UiThread& ui, HINSTANCE instance, OnShown onShown,
                std::wstring listBoxMark = {});
    ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // The result the logic passed to EndDialog; cancel when the template cannot be made.
    int Run();

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Initialise(HWND window);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool Command(WPARAM wParam);
    void Notify(LPARAM lParam);
    bool SystemCommand(WPARAM wParam);
    bool PreTranslate(const MSG& message);
    void Loop();
    void Close(HWND owner, bool ownerDisabled);

    DialogLogic& m_logic;
    UiThread& m_ui;
    HINSTANCE m_instance;
    OnShown m_onShown;
    std::wstring m_listBoxMark;
    HWND m_window = nullptr;
    std::unique_ptr<Win32Form> m_form;
    std::unique_ptr<WindowLook> m_look;
};

}  // namespace veltra::win32
