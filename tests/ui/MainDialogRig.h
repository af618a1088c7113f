// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ControlIds.h"
#include "core/VirtualClock.h"
#include "headless/HeadlessModalHost.h"
#include "settings/DiagnosticLog.h"
#include "support/TempDir.h"
#include "tuner/GraphState.h"
#include "tuner/TunerContext.h"
#include "tuner/simplatform/DefaultMachine.h"
#include "tuner/simplatform/SimulatedPlatform.h"
#include "ui/MainDialog.h"

namespace veltra::test {

// The main dialog on the default simulated machine, in virtual time, shown through a headless
// form. Dialogs it opens (notice, about) run on the same loop through the modal host.
class MainDialogRig {
public:
    // `device` is the position chosen in the device list; -1 for none.
    explicit MainDialogRig(int device = 0, bool withConfig = true);
    ~MainDialogRig();

    void Open();
    void Close() { form.Close(); }
    std::vector<std::string> MessageTexts() const;
    void WriteConfig(const std::string& text);

    VirtualClock clock;
    HeadlessLoop loop{clock};
    HeadlessModalHost host{loop};
    TempDir dir;
    simplatform::SimulatedPlatform platform{simplatform::DefaultMachineConfig(clock)};
    DiagnosticLog log{dir.Path() / "zuredoz.log", clock};
    ProcessState process;
    GraphState graph;
    TunerContext tuner{platform, log, process, graph, nullptr};
    AppPaths paths;
    bool useSettings = true;
    std::filesystem::path configFile;
    SettingsStore* settingsStore = nullptr;  // none: configFile
    std::unique_ptr<MainDialog> dialog;
    HeadlessForm form{loop};
    // Dialogs shown through the host, by template id, with what they showed.
    std::vector<int> shownDialogs;
};

}  // namespace veltra::test
