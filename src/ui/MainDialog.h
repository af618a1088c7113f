// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "core/AppPaths.h"
#include "core/DialogLogic.h"
#include "scan/ScanContext.h"
#include "scan/ScanController.h"
#include "tuner/ControlInterface.h"
#include "tuner/TunerContext.h"
#include "ui/InputRules.h"
#include "ui/Settings.h"

namespace veltra {

class SatellitesPassSaver;
class ScanFolder;

// What the main dialog works with, handed in by whoever runs it.
struct MainDialogDeps {
    Clock& clock;
    ModalHost& modal;
    TunerContext& tuner;
    AppPaths paths;  // the template, the pass file's folder and config.ini
    bool useSettings = true;  // false: config.ini is neither read nor written
    SettingsStore* settingsStore = nullptr;  // where the settings live; none: paths.configFile
};

// The tool's working window: holds the input, runs Start, Stop and the continuation from its
// events, shows rows, progress and status, keeps the input rules, loads and saves the
// settings, refuses to close during a scan and tears the graph down when it is destroyed.
class MainDialog final : public DialogLogic,
                         public ControlInterfaceHost,
                         public SweptRecordHolder,
                         public ScanCarriersHolder {
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kAboutCommand = 16;

    explicit MainDialog(MainDialogDeps deps);
    ~MainDialog() override;

    // DialogLogic
    int TemplateId() const override { return kTemplateId; }
    void LoadTemplate() override;
    bool OnInitDialog() override;
    void OnDialogEnded() override;
    void OnClicked(int id) override;
    void OnTextChanged(int id) override;
    void OnSelectionChanged(int id) override;
    void OnTimer(int timerId) override;
    void OnEnter() override;
    void OnEscape() override {}  // swallowed: Esc never closes the dialog
    void OnClose() override { OnCancel(); }
    void OnSystemCommand(int command) override;

    // ControlInterfaceHost
    Form& DialogForm() override { return GetForm(); }
    std::string ApplicationTitle() override;
    void WriteForm() override;
    void CancelDialog() override { OnCancel(); }
    std::shared_ptr<Filter>& TunerDevice() override { return m_tunerDevice; }

    // The close sequence (the dialog's cancel action).
    void OnCancel();
    // The window's destruction: waits for the threads, stops the driver, releases the graph.
    void DestroyWindow();

    // SweptRecordHolder
    SweptRecord& Swept() override { return m_state.m_swept; }
    // ScanCarriersHolder
    ScanCarriers& Carriers() override { return m_state.m_carriers; }

    DialogState& State() { return m_state; }

private:
    void InitDefaults();
    void InitCombosAndList();
    void ReturnToNormalStatus();
    void StopDriver();

    MainDialogDeps m_deps;
    std::shared_ptr<Filter> m_tunerDevice;
    DialogState m_state;
    std::unique_ptr<ScanFolder> m_scanFolder;  // this window's pass file lives there
    AppPaths m_scanPaths;                       // the paths, with the pass file's folder its own
    std::unique_ptr<SatellitesPassSaver> m_saver;  // made once the form exists
    std::unique_ptr<ScanContext> m_scan;
    std::unique_ptr<ScanController> m_controller;
    std::unique_ptr<InputRules> m_rules;
    std::unique_ptr<SettingsStore> m_configFile;  // when no store was handed in
    std::unique_ptr<Settings> m_settings;
    std::thread m_returnToNormal;
    std::atomic<bool> m_returnToNormalRunning{false};
    bool m_destroyed = false;
};

}  // namespace veltra
