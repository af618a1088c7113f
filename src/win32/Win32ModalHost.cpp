// SPDX-License-Identifier: MIT
#include "win32/Win32ModalHost.h"

#include "win32/ModalDialog.h"
#include "core/win/WideText.h"

namespace veltra::win32 {

Win32ModalHost::Win32ModalHost(UiThread& ui, HINSTANCE instance) : m_ui(ui), m_instance(instance) {}

int Win32ModalHost::RunModal(DialogLogic& dialog) {
    // Each call builds its own ModalDialog from the current on-shown hook and device mark, and
    // returns whatever that dialog's Run returns.
    ModalDialog run(dialog, m_ui, m_instance, m_onShown, m_deviceMark);
    return run.Run();
}

// The mark is widened once here rather than on every dialog run.
void Win32ModalHost::SetDeviceMark(const std::string& mark) { m_deviceMark = win::Widen(mark); }

}  // namespace veltra::win32
