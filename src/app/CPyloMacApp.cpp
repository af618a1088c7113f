/*
 * Runs the tool's whole life: a fixed pause, then the device list shown modally, then the main
 * dialog, also modal, only when the list is left with OK; InitInstance always returns false.
 */
#include "app/CPyloMacApp.h"

#include "tuner/CDeviceList.h"
#include "ui/CPyloMacDlg.h"

namespace veltra {

bool CPyloMacApp::InitInstance() {
    m_deps.clock.SleepMs(kStartPauseMs);
    m_deps.tuner.log.LogPrintf(">> DeviceGetList");
    CDeviceList selection(m_deps.tuner);
    if (m_deps.modal.RunModal(selection) != kResultOk) return false;
    m_mainShown = true;
    CPyloMacDlg main(MainDialogDeps{m_deps.clock, m_deps.modal, m_deps.tuner, m_deps.paths,
                                    m_deps.useSettings});
    m_deps.modal.RunModal(main);
    return false;
}

}  // namespace veltra
