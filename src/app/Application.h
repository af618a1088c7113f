// SPDX-License-Identifier: MIT
#pragma once

#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/DialogLogic.h"
#include "settings/SettingsStore.h"
#include "tuner/TunerContext.h"

namespace veltra {

// What the application runs on, handed in by the front end.
struct AppDeps {
    Clock& clock;
    ModalHost& modal;
    TunerContext& tuner;
    AppPaths paths;
    bool useSettings = true;
    SettingsStore* settingsStore = nullptr;  // where the settings live; none: paths.configFile
};

// The whole life of the tool: a pause until a second after the clock's start, the device selection, then the main dialog, each modal.
// There is no loop of the application's own.
class Application {
public:
    explicit Application(AppDeps deps) : m_deps(std::move(deps)) {}

    // Runs the tool to its end; returns false, so that nothing else runs after it.
    bool InitInstance();

    // Set once the device list has been left with OK.
    bool MainDialogShown() const { return m_mainShown; }

private:
    static constexpr int kStartPauseMs = 1000;

    AppDeps m_deps;
    bool m_mainShown = false;
};

}  // namespace veltra
