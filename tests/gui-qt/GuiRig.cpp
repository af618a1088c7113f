// SPDX-License-Identifier: MIT
#include "GuiRig.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "tuner/DeviceEnumeration.h"

namespace veltra::test {
namespace {

// Builds every application path under the temporary folder. Only the template's folder is created,
// and it gets a minimal satellites document with CRLF line ends, so the session finds a template
// to load.
AppPaths TempPaths(const QTemporaryDir& dir) {
    const std::filesystem::path root = dir.path().toStdString();
    AppPaths paths{root, root / "config" / "config.ini", root / "zuredoz.log",
                   root / "Profile" / "satellites.xml", root / "Temp"};
    std::filesystem::create_directories(paths.templateFile.parent_path());
    std::ofstream(paths.templateFile, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<satellites/>\r\n";
    return paths;
}

}  // namespace

// Records the message and returns at once, so the calling code goes on as if a person had
// dismissed it.
void FakePrompts::ShowMessage(QWidget*, const std::string& text, const std::string& caption,
                              MessageIcon icon) {
    messages.push_back({text, caption, icon});
}

// Each call is recorded, then answered from the front of the queue. An empty queue, or a queued
// nullopt, answers as a cancelled dialog.
std::optional<std::string> FakePrompts::AskSaveFile(QWidget*, const SaveDialogRequest& request) {
    saveRequests.push_back(request);
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

// `TempPaths(dir)` needs `dir` built first; the header declares `dir` before `session`, and that
// declaration order is what makes this work.
GuiRig::GuiRig(linuxdvb::SystemCalls& calls, const std::filesystem::path& dvbRoot)
    : session(clock, TempPaths(dir), prompts, calls, dvbRoot) {
    // The guard is a real-time QTimer, not the virtual clock, so it fires even when virtual time
    // stands still inside a modal loop.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "a dialog was still open after 60 s";
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                // Ending each visible top-level dialog lets its modal loop return, so the hung
                // test finishes with the recorded failure.
                dialog->done(kResultCancel);
            }
        }
    });
    watchdog.start(std::chrono::seconds(60));
}

// The shown dialog goes first, then the logic it was opened for, both before the session that
// hosts them.
GuiRig::~GuiRig() {
    main.reset();
    logic.reset();
}

// Fills the session's process state the way the device-list choice would, then opens the main
// dialog. An out-of-range `device` throws from `at`.
qt::ShownDialog& GuiRig::OpenMain(int device) {
    DeviceList list;
    DeviceGetList(session.tuner, list);
    session.process.selectedDevice = device;
    const DeviceRecord& chosen = list.devices.at(static_cast<std::size_t>(device));
    session.process.selectedDeviceName = chosen.name;
    session.process.selectedDeviceOrigin = {chosen.platform, chosen.simulated, chosen.family};
    session.process.listedDevices = list.devices;
    logic = std::make_unique<MainDialog>(
        MainDialogDeps{clock, session.host, session.tuner, session.paths, true});
    main = session.host.Open(*logic);
    return *main;
}

bool GuiRig::RunUntil(const std::function<bool()>& done) {
    return session.ui.PumpUntil(done, std::chrono::seconds(20));
}

void GuiRig::ReactAfter(int ms, std::function<void()> action) {
    qt::UiThread* ui = &session.ui;
    // The virtual timer only posts the action, so it runs later on the user-interface thread and
    // not inside the clock's callback.
    clock.StartTimer(ms, [ui, action = std::move(action)] { ui->Post(action); });
}

// The tuner is looked for in the filter's own property set first, then in each pin's, and nullptr
// is returned when none is a SimulatedTuner.
std::shared_ptr<sim::SimulatedTuner> GuiRig::Tuner(int device) {
    const auto& spec = session.simulated.Config().devices.at(static_cast<std::size_t>(device));
    auto driver = spec.filter.propertySet;
    if (auto tuner = std::dynamic_pointer_cast<sim::SimulatedTuner>(driver)) return tuner;
    for (const auto& pin : spec.filter.pins) {
        if (auto tuner = std::dynamic_pointer_cast<sim::SimulatedTuner>(pin.propertySet)) return tuner;
    }
    return nullptr;
}

// The click lands on the button's centre, in the button's own coordinates.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

}  // namespace veltra::test
