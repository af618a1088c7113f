// SPDX-License-Identifier: MIT
// Renders the device dialog, the main window after a two-pass scan and, with its carrier map,
// after the four-pass scan (light and dark) of the simulated demo machine into PNG files, for
// the README. Runs in virtual time, so the scan takes no real time;
// message boxes and save dialogs are answered without showing them.
#include <cstdio>
#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/ControlIds.h"
#include "core/VirtualClock.h"
#include "gui-qt/DesktopSession.h"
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

// A scan as a person starts it: Pol and Band each moved down so many times, then Enter.
struct ScanShot {
    int polPresses;
    int bandPresses;
    int selectRow;  // -1: none
    const char* file;
};

bool ShootMainWindow(qt::DesktopSession& session, VirtualClock& clock,
                     const std::filesystem::path& outDir, const ScanShot& shot) {
    session.process.selectedDevice = 1;
    session.process.selectedDeviceName = "Veltra 3200 DVB-S2 Tuner A";
    session.process.selectedDeviceOrigin = {DevicePlatform::Simulated, true, std::nullopt};
    MainDialog logic(MainDialogDeps{clock, session.host, session.tuner, session.paths, false});
    auto shown = session.host.Open(logic);
    qt::FormWindow& window = shown->Window();
    for (int i = 0; i < shot.polPresses; ++i)
        QTest::keyClick(window.ControlAs<QComboBox>(ids::kPol), Qt::Key_Down);
    for (int i = 0; i < shot.bandPresses; ++i)
        QTest::keyClick(window.ControlAs<QComboBox>(ids::kBand), Qt::Key_Down);
    QTest::keyClick(window.ControlAs<QLineEdit>(ids::kFreqUpper), Qt::Key_Return);
    // Until the worker's last updates have arrived: the status, then Start usable again.
    const bool done = session.ui.PumpUntil(
        [&] {
            return shown->Form().GetText(ids::kStatus) == "Blind Scan has completed!" &&
                   shown->Form().IsEnabled(ids::kStart);
        },
        session.ui.DefaultGuard());
    if (shot.selectRow >= 0) shown->Form().SetListSelection(ids::kList, shot.selectRow);
    return done && Save(window, outDir / shot.file);
}

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    palette.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x55));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x8e, 0xe6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

bool ShootAll(qt::DesktopSession& session, VirtualClock& clock, const std::filesystem::path& outDir) {
    constexpr ScanShot kTwoPass{2, 0, -1, "gui-main-window.png"};  // Pol ALL
    constexpr ScanShot kFourPass{2, 2, 5, "gui-carrier-map.png"};  // Pol ALL, Band ALL
    constexpr ScanShot kFourPassDark{2, 2, 5, "gui-carrier-map-dark.png"};
    if (!ShootDeviceList(session, outDir) || !ShootMainWindow(session, clock, outDir, kTwoPass) ||
        !ShootMainWindow(session, clock, outDir, kFourPass))
        return false;
    QApplication::setPalette(DarkPalette());
    return ShootMainWindow(session, clock, outDir, kFourPassDark);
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
    return ShootAll(session, clock, outDir) ? 0 : 1;
}
