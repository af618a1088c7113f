// Renders the device dialog and the main window after a two-pass scan of the simulated demo
// machine into PNG files, for the README. Runs in virtual time, so the scan takes no real time;
// message boxes and save dialogs are answered without showing them.
#include <cstdio>
#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/ControlIds.h"
#include "core/VirtualClock.h"
#include "gui-qt/DesktopSession.h"
#include "gui-qt/VirtualTimeDriver.h"
#include "tuner/DeviceChoiceDialog.h"
#include "ui/MainDialog.h"

namespace {

using namespace veltra;

class SilentPrompts final : public qt::Prompts {
public:
    void ShowMessage(QWidget*, const std::string&, const std::string&, MessageIcon) override {}
    std::optional<std::string> AskSaveFile(QWidget*, const SaveDialogRequest&) override {
        return std::nullopt;
    }
};

bool Save(QWidget& window, const std::filesystem::path& file) {
    QApplication::processEvents();
    const bool saved = window.grab().save(QString::fromStdString(file.string()), "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file.string().c_str());
    return saved;
}

bool ShootDeviceList(qt::DesktopSession& session, const std::filesystem::path& outDir) {
    DeviceChoiceDialog logic(session.tuner);
    auto shown = session.host.Open(logic);
    return Save(shown->Window(), outDir / "gui-device-dialog.png");
}

bool ShootMainWindow(qt::DesktopSession& session, VirtualClock& clock,
                     const std::filesystem::path& outDir) {
    session.process.selectedDevice = 1;
    session.process.selectedDeviceName = "Veltra 3200 DVB-S2 Tuner A";
    MainDialog logic(MainDialogDeps{clock, session.host, session.tuner, session.paths, false});
    auto shown = session.host.Open(logic);
    qt::FormWindow& window = shown->Window();
    auto* pol = window.ControlAs<QComboBox>(ids::kPol);
    QTest::keyClick(pol, Qt::Key_Down);
    QTest::keyClick(pol, Qt::Key_Down);  // ALL: two passes
    QTest::keyClick(window.ControlAs<QLineEdit>(ids::kFreqUpper), Qt::Key_Return);
    // Until the worker's last updates have arrived: the status, then Start usable again.
    const bool done = session.ui.PumpUntil(
        [&] {
            return shown->Form().GetText(ids::kStatus) == "Blind Scan has completed!" &&
                   shown->Form().IsEnabled(ids::kStart);
        },
        session.ui.DefaultGuard());
    return done && Save(window, outDir / "gui-main-window.png");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::filesystem::path outDir = argc > 1 ? argv[1] : "docs";
    std::filesystem::create_directories(outDir);
    const QTemporaryDir temp;
    const std::filesystem::path work = temp.path().toStdString();
    const AppPaths paths{work, work / "config.ini", work / "zuredoz.log",
                         std::filesystem::path(VELTRA_TEMPLATE), work / "Temp"};
    VirtualClock clock;
    SilentPrompts prompts;
    qt::DesktopSession session(clock, paths, prompts);
    qt::VirtualTimeDriver driver(clock, session.ui);
    const bool ok = ShootDeviceList(session, outDir) && ShootMainWindow(session, clock, outDir);
    return ok ? 0 : 1;
}
