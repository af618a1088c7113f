// SPDX-License-Identifier: MIT
#include "ui/MainDialogRig.h"

#include <atomic>
#include <random>
#include <fstream>

#include "tuner/TunerFamily.h"

namespace veltra::test {

// Builds the main dialog's test rig. Folder either uses a folder it is handed or owns a fresh
// TempDir, and SetUp lays out every path inside that folder. SetUp writes the satellite template
// only when none exists yet, so rigs sharing one folder reuse it. It also takes the device name
// from the simulated platform's device list and installs host hooks that record each dialog shown
// and press OK once it is enabled. Open must come after construction: it builds MainDialog from
// the rig's own members and attaches the form, and the destructor ends the dialog and detaches the
// form's events.
MainDialogRig::Folder::Folder(const std::filesystem::path* given) {
    if (given) {
        m_path = *given;
        return;
    }
    // The TempDir is kept in an optional, so a handed folder is neither owned nor removed.
    m_own.emplace();
    m_path = m_own->Path();
}

MainDialogRig::MainDialogRig(int device, bool withConfig) {
    useSettings = withConfig;
    SetUp(device);
}

MainDialogRig::MainDialogRig(SettingsStore& store, const std::filesystem::path& folder) : dir(&folder) {
    // With a store given, settings go there instead of to configFile.
    settingsStore = &store;
    SetUp(0);
}

// A shared folder's template is written by the first rig in it.
void MainDialogRig::SetUp(int device) {
    configFile = dir.Path() / "config.ini";
    paths = {dir.Path(), configFile, dir.Path() / "zuredoz.log",
             dir.Path() / "Profile" / "satellites.xml", dir.Path() / "Temp"};
    std::error_code ec;
    // The error_code overload does not throw, and an error counts as a missing template, which is
    // then written.
    if (!std::filesystem::exists(paths.templateFile, ec)) {
        std::filesystem::create_directories(paths.templateFile.parent_path());
        std::ofstream(paths.templateFile, std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<satellites/>\r\n";
    }
    process.selectedDevice = device;
    // -1 means no device. Any other value indexes the platform's device list and must be in range.
    if (device >= 0) {
        const auto& devices = platform.Config().devices;
        const std::wstring& name = devices[static_cast<std::size_t>(device)].friendlyName;
        // Each wchar_t of the name is converted to a char one by one.
        process.selectedDeviceName.assign(name.begin(), name.end());
    } else {
        process.selectedDeviceName = "No Device";
    }
    host.SetOnShown([this](DialogLogic& d, HeadlessForm&) { shownDialogs.push_back(d.TemplateId()); });
    // The person closes whatever dialog opens as soon as it can be closed.
    host.SetPerson([](DialogLogic&, HeadlessForm& f) {
        if (f.IsEnabled(ids::kOk)) f.Click(ids::kOk);
    });
}

MainDialogRig::~MainDialogRig() {
    if (dialog) {
        // The dialog is ended before the form's events are detached, so its closing work still
        // reaches the form.
        dialog->OnDialogEnded();
        form.SetEvents(nullptr);
    }
}

void MainDialogRig::Open() {
    // The dependencies refer to the rig's own members, so the rig must outlive the dialog.
    dialog = std::make_unique<MainDialog>(MainDialogDeps{clock, host, tuner, paths, useSettings, settingsStore});
    form.SetEvents(dialog.get());
    dialog->Attach(form);
    dialog->LoadTemplate();
    dialog->OnInitDialog();
}

std::vector<std::string> MainDialogRig::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : form.Messages()) texts.push_back(m.text);
    return texts;
}

void MainDialogRig::WriteConfig(const std::string& text) {
    // The config file is overwritten, not appended to.
    std::ofstream(configFile, std::ios::binary) << text;
}

}  // namespace veltra::test
