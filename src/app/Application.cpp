// SPDX-License-Identifier: MIT
#include "app/Application.h"

#include <algorithm>
#include <cstdint>

#include "tuner/DeviceChoiceDialog.h"
#include "ui/MainDialog.h"

namespace veltra {

// The pause runs from the clock's start, which the front end sets going as it starts: the time
// it took to get here is part of the second, not added to it.
bool Application::InitInstance() {
    m_deps.clock.SleepMs(std::max<std::int64_t>(0, kStartPauseMs - m_deps.clock.NowMs()));
    m_deps.tuner.log.LogPrintf(">> DeviceGetList");
    DeviceChoiceDialog selection(m_deps.tuner);
    if (m_deps.modal.RunModal(selection) != kResultOk) return false;
    m_mainShown = true;
    MainDialog main(
        MainDialogDeps{m_deps.clock, m_deps.modal, m_deps.tuner, m_deps.paths, m_deps.useSettings,
                       m_deps.settingsStore});
    m_deps.modal.RunModal(main);
    return false;
}

}  // namespace veltra
