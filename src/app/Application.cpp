#include "app/Application.h"

#include "tuner/DeviceChoiceDialog.h"
#include "ui/MainDialog.h"

namespace veltra {

bool Application::InitInstance() {
    m_deps.clock.SleepMs(kStartPauseMs);
    m_deps.tuner.log.LogPrintf(">> DeviceGetList");
    DeviceChoiceDialog selection(m_deps.tuner);
    if (m_deps.modal.RunModal(selection) != kResultOk) return false;
    m_mainShown = true;
    MainDialog main(
        MainDialogDeps{m_deps.clock, m_deps.modal, m_deps.tuner, m_deps.paths, m_deps.useSettings});
    m_deps.modal.RunModal(main);
    return false;
}

}  // namespace veltra
