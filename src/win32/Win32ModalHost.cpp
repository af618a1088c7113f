#include "win32/Win32ModalHost.h"

#include "win32/ModalDialog.h"

namespace veltra::win32 {

Win32ModalHost::Win32ModalHost(UiThread& ui, HINSTANCE instance) : m_ui(ui), m_instance(instance) {}

int Win32ModalHost::RunModal(DialogLogic& dialog) {
    ModalDialog run(dialog, m_ui, m_instance, m_onShown);
    return run.Run();
}

}  // namespace veltra::win32
