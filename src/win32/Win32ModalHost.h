// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "core/DialogLogic.h"
#include "win32/UiThread.h"
#include "win32/Win32Form.h"
#include "win32/WinApi.h"

namespace veltra::win32 {

// Shows the dialogs as Win32 dialogs from the program's templates, each modal over the one
// that opened it.
class Win32ModalHost final : public ModalHost {
public:
    // `instance`: the module that holds the dialog templates and the icon.
    Win32ModalHost(UiThread& ui, HINSTANCE instance);

    int RunModal(DialogLogic& dialog) override;

    // Called once a dialog is initialised and shown, before its modal loop runs (tests queue a
    // person's actions from here).
    void SetOnShown(std::function<void(DialogLogic&, Win32Form&)> onShown) {
        m_onShown = std::move(onShown);
    }

    // Shown after each device of the device list (the templates' only list box), never part
    // of the device's name: "  (simulated)" when the tuners are the simulated machine's.
    void SetDeviceMark(const std::string& mark);

private:
    UiThread& m_ui;
    HINSTANCE m_instance;
    std::function<void(DialogLogic&, Win32Form&)> m_onShown;
    std::wstring m_deviceMark;
};

}  // namespace veltra::win32
