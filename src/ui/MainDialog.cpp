// SPDX-License-Identifier: MIT
#include "ui/MainDialog.h"

#include <cstdio>

#include "version/Version.h"
#include "core/ControlIds.h"
#include "export/OutputCommand.h"
#include "export/SatellitesPassSaver.h"
#include "export/FileReplace.h"
#include "export/ScanFolder.h"
#include "scan/FormExchange.h"
#include "scan/Naming.h"
#include "scan/ScanTexts.h"
#include "ui/AboutDialog.h"
#include "ui/NoticeDialog.h"

namespace veltra {
namespace {

// Pairs a combo control id with its item texts; InsertItems puts them in at indexes 0, 1, 2… in
// this order.
struct ComboItems {
    int id;
    std::vector<const char*> items;
};

// What the dialog template itself carries; the initialisation adds the rest.
const ComboItems kTemplateCombos[] = {
    {ids::kBand, {"LOW/OFF", "HIGH/ON", "ALL"}},
    {ids::kDiseqc, {"Diseqc NULL", "Diseqc A", "Diseqc B", "Diseqc C", "Diseqc D"}},
    {ids::kOutFormat, {"ini", "xml", "ini (standard)", "xml (standard)"}},
};

// InitCombosAndList reaches these by position, with Pol at [0] and LNB type at [1], so reordering
// the array swaps which combo is filled at which step.
const ComboItems kInitCombos[] = {
    {ids::kPol, {"V", "H", "ALL"}},
    {ids::kLnbType, {"Ku-Linear(Universal)", "Ku-Circular", "C-Band"}},
};

const std::vector<ListColumn> kColumns = {
    {"Carrier_Freq(MHz)", 120, ColumnAlign::Left},
    {"Symbol_Rate(kS/s)", 120, ColumnAlign::Left},
    {"Pol", 40, ColumnAlign::Left},
    {"Oper_Mode", 160, ColumnAlign::Left},
};

constexpr const char* kAboutMenuText = "&About Veltra VidorUviv Tool.";

// The index counts up from 0 for each call, so the combo shows the items in the array's order.
void InsertItems(Form& form, const ComboItems& combo) {
    int index = 0;
    for (const char* item : combo.items) form.InsertComboItem(combo.id, index++, item);
}

}  // namespace

MainDialog::MainDialog(MainDialogDeps deps) : m_deps(std::move(deps)) {}

// A std::thread that is still joinable when destroyed calls std::terminate, so the
// return-to-normal thread is joined here if DestroyWindow did not already do it.
MainDialog::~MainDialog() {
    if (m_returnToNormal.joinable()) m_returnToNormal.join();
}

std::string MainDialog::ApplicationTitle() {
    return texts::kAppTitle;
}

void MainDialog::WriteForm() {
    veltra::WriteForm(GetForm(), m_state);
}

void MainDialog::LoadTemplate() {
    Form& form = GetForm();
    for (const ComboItems& combo : kTemplateCombos) InsertItems(form, combo);
    form.SetCaption("Veltra Blind Scan Tool");
    form.SetText(ids::kStatus, "Status Info");
    form.Enable(ids::kStart, true);
    form.Enable(ids::kStop, true);
    form.Enable(ids::kOutput, false);
}

void MainDialog::InitDefaults() {
    Form& form = GetForm();
    char caption[512];
    std::snprintf(caption, sizeof caption, "%s(%d) - Version:%s",
                  m_deps.tuner.process.selectedDeviceName.c_str(),
                  m_deps.tuner.process.selectedDevice, GetVersionString().c_str());
    form.SetCaption(caption);
    form.SetComboSelection(ids::kDiseqc, 0);
    m_state.m_diseqc = 0;
    m_state.m_lof1 = 9750;
    form.SetText(ids::kLofSwitch, "11700");
    m_state.m_lof2 = 10600;
    form.SetText(ids::kFreqLower, "10700");
    form.SetText(ids::kFreqUpper, "12750");
    form.SetLimit(ids::kFreqLower, 5);
    form.SetLimit(ids::kFreqUpper, 5);
    m_state.m_fileName = "Veltra-VidorUviv";
    m_state.m_satName = "Veltra-VidorUviv (105W)";
    m_state.m_position = "1050";
    form.SetProgressRange(ids::kProgress, 0, 100);
    form.Enable(ids::kOutput, false);
}

// This sets no LNB type selection; OnInitDialog sets one afterwards, from the settings or as index
// 0.
void MainDialog::InitCombosAndList() {
    Form& form = GetForm();
    form.SetComboSelection(ids::kOutFormat, 0);
    InsertItems(form, kInitCombos[0]);
    form.SetComboSelection(ids::kPol, 0);
    form.SetComboSelection(ids::kBand, 0);
    InsertItems(form, kInitCombos[1]);
    form.SetListColumns(ids::kList, kColumns);
}

// The saver is created before ScanContext, which holds a reference to it. The rules are created
// before Settings, which runs them while loading. m_scanPaths is the handed-in paths with tempDir
// replaced by this window's scan folder, so the saver and the output command both work under that
// folder. m_configFile exists only when no store was handed in. The last WriteForm pushes the
// defaults and the loaded state onto the form.
bool MainDialog::OnInitDialog() {
    Form& form = GetForm();
    m_scanFolder = std::make_unique<ScanFolder>(m_deps.paths.tempDir);
    SetReplaceBackupFolder(m_deps.paths.tempDir);
    m_scanPaths = m_deps.paths;
    m_scanPaths.tempDir = m_scanFolder->Path();
    m_saver = std::make_unique<SatellitesPassSaver>(form, m_state, m_deps.tuner.process,
                                                    m_scanPaths);
    m_scan = std::make_unique<ScanContext>(form, m_state, m_deps.tuner.process, m_deps.clock,
                                           *m_saver);
    m_controller = std::make_unique<ScanController>(*m_scan);
    m_rules = std::make_unique<InputRules>(form, m_state);
    if (!m_deps.settingsStore)
        m_configFile = std::make_unique<ProfileFileStore>(m_deps.paths.configFile, ReplacingProfileWriter());
    SettingsStore& store = m_deps.settingsStore ? *m_deps.settingsStore : *m_configFile;
    m_settings = std::make_unique<Settings>(form, m_state, *m_rules, store);
    WriteForm();  // the framework's own first exchange
    form.AddSystemMenuCommand(kAboutCommand, kAboutMenuText);
    InitDefaults();
    InitCombosAndList();
    if (m_deps.useSettings) {
        m_settings->LoadSettings();
    } else {
        form.SetComboSelection(ids::kLnbType, 0);
    }
    WriteForm();
    AcquireControlInterface(m_deps.tuner, *this);
    return true;
}

void MainDialog::OnClicked(int id) {
    if (id == ids::kStart) m_controller->OnStart();
    if (id == ids::kStop) m_controller->OnStop();
    // Output exports a finished scan; a press that arrives while one runs is not for it.
    if (id == ids::kOutput && !m_state.m_scanning)
        RunOutputCommand(GetForm(), m_state, m_deps.tuner.process, m_scanPaths, m_saver.get());
    if (id == ids::kCancel) OnCancel();
}

// Changes raised while a form exchange writes the state (depth above 0) do not rerun the rules,
// and neither do changes raised before OnInitDialog creates them.
void MainDialog::OnTextChanged(int id) {
    if (m_state.m_exchangeDepth > 0 || !m_rules) return;
    switch (id) {
        case ids::kLof1: m_rules->Lof1Rule(); break;
        case ids::kLof2: m_rules->Lof2Rule(); break;
        case ids::kFreqLower: m_rules->FreqLowerRule(); break;
        case ids::kFreqUpper: m_rules->FreqUpperRule(); break;
        default: break;
    }
}

// The Diseqc index goes straight into the state; it needs no rule.
void MainDialog::OnSelectionChanged(int id) {
    if (id == ids::kDiseqc)
        m_state.m_diseqc = GetForm().GetComboSelection(ids::kDiseqc);
    if (id == ids::kLnbType && m_rules) m_rules->LnbTypeRule();
}

void MainDialog::OnTimer(int timerId) {
    m_controller->OnTimer(timerId);
}

// Enter is the Start button's key: it does nothing while Start could not be pressed.
void MainDialog::OnEnter() {
    if (GetForm().IsEnabled(ids::kStart)) m_controller->OnStart();
}

// The low four bits of a system command are masked off before comparing, so any value from 16 to
// 31 opens the About box.
void MainDialog::OnSystemCommand(int command) {
    if ((command & 0xFFF0) != kAboutCommand) return;
    AboutDialog about;
    m_deps.modal.RunModal(about);
}

// The flag is set before the thread starts so that DestroyWindow's pump waits even if the thread
// has not yet run. An earlier thread is joined first, because assigning to a joinable std::thread
// terminates. The modal notice blocks this call for about six seconds while the thread works.
void MainDialog::ReturnToNormalStatus() {
    m_returnToNormalRunning = true;
    if (m_returnToNormal.joinable()) m_returnToNormal.join();
    m_returnToNormal = m_deps.clock.StartThread([this] {
        if (m_deps.tuner.process.ControlInterface()) {
            m_scan->control.ReturnToNormal(m_state.m_commandBlock, GetForm(),
                                           [this] { SetInputControlsEnabled(GetForm(), true); });
        }
        m_returnToNormalRunning = false;
    });
    NoticeDialog notice(m_deps.clock);
    m_deps.modal.RunModal(notice);
}

// During a scan the dialog only shows a notice and stays open. Otherwise the sequence is: the
// controller stops accepting passes, a combined-group tuner that started a scan returns to normal
// behind the modal notice, the settings are saved, and the dialog ends.
void MainDialog::OnCancel() {
    Form& form = GetForm();
    if (m_state.m_scanning) {
        form.MessageBox(texts::kScanningNotice, texts::kCaptionNotice, MessageIcon::Information);
        return;
    }
    m_controller->BeginClose();  // no pass may start behind the notice or after it
    if (IsCombinedGroup(m_deps.tuner.process.tunerFamily) && m_state.m_scanStarted) {
        ReturnToNormalStatus();
    }
    if (m_deps.useSettings) m_settings->SaveSettings();
    form.EndDialog(kResultCancel);
}

void MainDialog::OnDialogEnded() {
    DestroyWindow();
}

// If stopping the pass fails, the person is told there is no interface and the input controls are
// enabled again.
void MainDialog::StopDriver() {
    if (Succeeded(m_scan->control.StopPass(m_state.m_commandBlock))) return;
    GetForm().MessageBox(texts::kNoInterface, texts::kCaptionError, MessageIcon::None);
    SetInputControlsEnabled(GetForm(), true);
}

// Nothing is released while a thread may still use it: the worker and the return-to-normal
// thread are waited for first, handling their sent messages meanwhile.
void MainDialog::DestroyWindow() {
    // Teardown runs only once, and not at all if OnInitDialog never built the controller. The
    // continuation timer is killed first so no tick reaches the controller. Messages are pumped
    // rather than blocked on, so anything the return thread sends to the form is still handled
    // before the join.
    if (m_destroyed || !m_controller) return;
    m_destroyed = true;
    Form& form = GetForm();
    form.KillTimer(ids::kContinuationTimer);
    m_controller->WaitForWorker();
    form.PumpUntil([this] { return !m_returnToNormalRunning; });
    if (m_returnToNormal.joinable()) m_returnToNormal.join();
    TeardownOnDestroy(m_deps.tuner, [this] { StopDriver(); });
}

}  // namespace veltra
