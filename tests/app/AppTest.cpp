// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Application.h"
#include "version/BuildVersion.h"
#include "version/Version.h"
#include "core/ControlIds.h"
#include "core/Utf8Path.h"
#include "tuner/DeviceChoiceDialog.h"
#include "ui/MainDialogRig.h"

#ifdef _WIN32
#include <windows.h>  // last: its macros would rename the form's operations above
#endif

namespace veltra::test {
namespace {

// One shown dialog: its template id, the rig clock's time when it appeared, and its caption and
// message texts, which are refreshed once the person acts.
struct Shown {
    int templateId;
    std::int64_t atMs;
    std::string caption;
    std::vector<std::string> messages;
};

// The application on the demo machine (or an empty one), with a person who picks a device by
// its position (or cancels) and closes every other dialog as soon as it can.
class AppRun {
public:
    // rig is declared first, so it already exists when platform is built from its simulated
    // machine's config. An empty SimMachineConfig gives a machine with no devices.
    explicit AppRun(int choose, bool emptyMachine = false)
        : rig(0), platform(emptyMachine ? simplatform::SimMachineConfig{} : rig.platform.Config()) {
        // Runs when a dialog is shown. It keeps the form by template id and records the time,
        // caption and messages seen at that moment.
        host.SetOnShown([this](DialogLogic& d, HeadlessForm& f) {
            forms[d.TemplateId()] = &f;
            shown.push_back({d.TemplateId(), rig.clock.NowMs(), f.Caption(), {}});
            for (const auto& m : f.Messages()) shown.back().messages.push_back(m.text);
        });
        // Acts as the person. It first overwrites the last entry's caption and messages with what
        // the form shows now. It then picks row `choose` of the device list, or cancels when
        // `choose` is negative, and closes the main window. Any other dialog is left alone.
        host.SetPerson([this, choose](DialogLogic& d, HeadlessForm& f) {
            shown.back().caption = f.Caption();
            shown.back().messages.clear();
            for (const auto& m : f.Messages()) shown.back().messages.push_back(m.text);
            if (d.TemplateId() == DeviceChoiceDialog::kTemplateId) {
                if (choose < 0) return f.Click(ids::kCancel);
                f.SetListSelection(ids::kList, choose);
                return f.Click(ids::kOk);
            }
            if (d.TemplateId() == MainDialog::kTemplateId)
                return f.Close();
        });
    }

    // Runs the application to its end, keeping both InitInstance's result and whether the main
    // window appeared.
    bool Run() {
        Application app(AppDeps{rig.clock, host, tuner, rig.paths, true});
        const bool result = app.InitInstance();
        mainShown = app.MainDialogShown();
        return result;
    }

    // Read in binary mode so the log's CRLF line ends survive for the searches in the tests.
    std::string Log() {
        std::ifstream in(rig.dir.Path() / "app.log", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Member order matters: platform, log and host use rig, and tuner uses platform, log, process
    // and graph, so each is declared after what it needs.
    MainDialogRig rig;
    simplatform::SimulatedPlatform platform;
    DiagnosticLog log{rig.dir.Path() / "app.log", rig.clock};
    ProcessState process;
    GraphState graph;
    TunerContext tuner{platform, log, process, graph, nullptr};
    HeadlessModalHost host{rig.loop};
    std::map<int, HeadlessForm*> forms;
    std::vector<Shown> shown;
    bool mainShown = false;
};

TEST(Application, StartsAfterAPauseWithTheDeviceListThenTheMainWindow) {
    AppRun run(1);
    EXPECT_FALSE(run.Run());
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.shown[0].templateId, 131);
    // The first dialog waits until at least 1000 ms of the rig's clock have passed.
    EXPECT_GE(run.shown[0].atMs, 1000);
    EXPECT_EQ(run.shown[1].templateId, 102);
    // Choosing row 1 puts the device's name and "(1)" into the main caption, followed by the build
    // version.
    EXPECT_EQ(run.shown[1].caption, "Veltra 3200 DVB-S2 Tuner A(1) - Version:" + std::string(kBuildVersion));
    const std::string log = run.Log();
    // DeviceGetList is opened twice before its closing marker, and the device's name line is
    // logged after all three.
    const auto first = log.find("] >> DeviceGetList\r\n");
    const auto second = log.find("] >> DeviceGetList\r\n", first + 1);
    const auto closing = log.find("] << DeviceGetList\r\n");
    const auto device = log.find("] BDA Device Name: [Veltra 3200 DVB-S2 Tuner A]      (Tuner Type:1)\r\n");
    ASSERT_NE(device, std::string::npos) << log;
    EXPECT_LT(first, second);
    EXPECT_LT(second, closing);
    EXPECT_LT(closing, device);
    // The first line, a second after start-up by the tick; its date is the real one.
    EXPECT_EQ(log.find(" :   124456] >> DeviceGetList\r\n"), 18u) << log;
}

TEST(Application, CancellingTheDeviceListEndsWithoutTheMainWindow) {
    AppRun run(-1);
    run.Run();
    EXPECT_FALSE(run.mainShown);
    // Cancelling leaves the device list as the only dialog shown.
    ASSERT_EQ(run.shown.size(), 1u);
}

TEST(Application, AnEmptyMachineOpensAMainWindowThatClosesItself) {
    // With no devices, picking row 0 still leads to the main window; its caption carries -1 and it
    // holds the single notice.
    AppRun run(0, true);
    run.Run();
    ASSERT_EQ(run.shown.size(), 2u);
    EXPECT_EQ(run.process.selectedDeviceName, "No Device");
    EXPECT_EQ(run.shown[1].caption, "No Device(-1) - Version:" + std::string(kBuildVersion));
    EXPECT_EQ(run.shown[1].messages, std::vector<std::string>{"This card is not support Blindscan!"});
}

#ifdef _WIN32
// Windows reads the version block of whichever file it is given.
TEST(Version, IsReadFromTheVersionBlockOfTheProgramOrTheFileNamed) {
    // Without a path, the running program's own version block is read.
    EXPECT_EQ(GetVersionString(), kBuildVersion);
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    EXPECT_EQ(GetVersionString(Utf8FromPath(self)), kBuildVersion);
    TempDir dir;
    // A copy in a folder named beyond the system's code page is read as well.
    const auto folder = dir.Path() / PathFromUtf8("\xD0\xA1\xD0\xBF\xD1\x83\xD1\x82\xD0\xBD\xD0\xB8\xD0\xBA");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(self, folder / "copy.exe");
    EXPECT_EQ(GetVersionString(Utf8FromPath(folder / "copy.exe")), kBuildVersion);
    const auto text = dir.Path() / "plain.txt";
    std::ofstream(text) << "no version here";
    // A file without a version block and a file that does not exist both give an empty string.
    EXPECT_EQ(GetVersionString(Utf8FromPath(text)), "");
    EXPECT_EQ(GetVersionString(Utf8FromPath(dir.Path() / "missing.exe")), "");
}
#else
TEST(Version, IsTheBuildsForTheProgramAndEmptyForOtherFiles) {
    // Off Windows only the program itself has the build's version; any other file gives an empty
    // string.
    EXPECT_EQ(GetVersionString(), kBuildVersion);
    EXPECT_EQ(GetVersionString("/bin/sh"), "");
}
#endif

}  // namespace
}  // namespace veltra::test
