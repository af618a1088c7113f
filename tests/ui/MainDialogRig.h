// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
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
    // `device` is the position chosen in the device list; -1 for none. The rig has a fresh
    // folder of its own for its template, pass files, log and config.ini.
    explicit MainDialogRig(int device = 0, bool withConfig = true);
    // On the first device, in `folder`, which it shares with other rigs and leaves in place,
    // with the settings in `store`: a fuzzer opens many dialogs a second.
    MainDialogRig(SettingsStore& store, const std::filesystem::path& folder);
    ~MainDialogRig();

    void Open();
    void Close() { form.Close(); }
    std::vector<std::string> MessageTexts() const;
    void WriteConfig(const std::string& text);

    VirtualClock clock;
    HeadlessLoop loop{clock};
    HeadlessModalHost host{loop};
    // The rig's folder: a fresh one of its own, or the one it was handed.
    class Folder {
    public:
        explicit Folder(const std::filesystem::path* given = nullptr);
        const std::filesystem::path& Path() const { return m_path; }

    private:
        std::optional<TempDir> m_own;
        std::filesystem::path m_path;
    };
    Folder dir;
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

private:
    void SetUp(int device);
};

}  // namespace veltra::test
