// SPDX-License-Identifier: MIT
// The whole program on the simulated machine, in its real windows and on a virtual clock: the
// USB tuner chosen, a scan started with Enter, the result message read, and the window closed
// through the notice. Message boxes are read and answered as they open.
#include <gtest/gtest.h>

#include "win32/WinApi.h"

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceIds.h"
#include "Win32Rig.h"
#include "app/Application.h"
#include "core/win/WideText.h"
#include "settings/DiagnosticLog.h"
#include "support/TempDir.h"
#include "tuner/GraphState.h"
#include "tuner/TunerContext.h"
#include "tuner/simplatform/DefaultMachine.h"
#include "tuner/simplatform/SimulatedPlatform.h"
#include "version/BuildVersion.h"

namespace veltra::test {
namespace {

namespace fs = std::filesystem;
using win32::Win32Form;

constexpr int kMessageTextId = 0xFFFF;  // the text of a system message box

// Answers every message box of this thread with OK as it becomes active, keeping its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        s_current = this;
        m_hook = SetWindowsHookExW(WH_CBT, &MessageBoxAnswerer::Hook, nullptr, GetCurrentThreadId());
    }
    ~MessageBoxAnswerer() {
        UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }

    std::vector<std::string> texts;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && s_current) s_current->Answer(reinterpret_cast<HWND>(wParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void Answer(HWND window) {
        HWND text = GetDlgItem(window, kMessageTextId);
        if (!text) return;
        texts.push_back(win::Narrow(WindowText(text)));
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }

    static inline MessageBoxAnswerer* s_current = nullptr;
    HHOOK m_hook = nullptr;
};

// A portable folder of the test's own, with an empty template.
struct TempFolder {
    TempFolder() : path(dir.Path()) {
        fs::create_directories(path / "Profile");
        std::ofstream(path / "Profile" / "satellites.xml", std::ios::binary)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<satellites/>\r\n";
    }
    AppPaths Paths() const {
        return {path, path / "config.ini", path / "zuredoz.log", path / "Profile" / "satellites.xml", path / "Temp"};
    }
    TempDir dir;
    fs::path path;
};

struct Seen {
    std::vector<int> templates;
    std::wstring mainTitle;
    int rows = 0;
    bool stopDisabledAfterScan = false;
    std::wstring noticeText;
};

TEST(Win32App, ScanOnTheSimulatedUsbTunerThenCloseThroughTheNotice) {
    Win32Rig rig;
    TempFolder folder;
    simplatform::SimulatedPlatform platform(simplatform::DefaultMachineConfig(rig.clock));
    DiagnosticLog log(folder.Paths().logFile, rig.clock);
    ProcessState process;
    GraphState graph;
    TunerContext tuner{platform, log, process, graph, nullptr};
    MessageBoxAnswerer answerer;
    Seen seen;
    rig.host.SetOnShown([&](DialogLogic& logic, Win32Form& form) {
        seen.templates.push_back(logic.TemplateId());
        rig.ui.Post([&, id = logic.TemplateId()] {
            if (id == IDD_DEVICES) {
                SendMessageW(form.Control(IDOK), BM_CLICK, 0, 0);  // the first device is selected
            } else if (id == IDD_MAIN) {
                seen.mainTitle = WindowText(form.Window());
                PressKey(form.Control(IDC_FREQ_UPPER), VK_RETURN);
                rig.PumpUntil([&] {
                    return form.GetText(IDC_STATUS) == "Blind Scan has completed!" && form.IsEnabled(IDC_START);
                });
                seen.rows = form.ListCount(IDC_LIST);
                seen.stopDisabledAfterScan = !form.IsEnabled(IDC_STOP) && form.IsEnabled(IDC_OUTPUT);
                SendMessageW(form.Window(), WM_CLOSE, 0, 0);  // returns once the notice has closed
            } else if (id == IDD_NOTICE) {
                rig.PumpUntil([&] { return form.IsEnabled(IDOK); });
                rig.PumpUntil([&] { return form.GetText(IDC_NOTICE_TEXT).rfind("Changed", 0) == 0; });
                seen.noticeText = WindowText(form.Control(IDC_NOTICE_TEXT));
                SendMessageW(form.Control(IDOK), BM_CLICK, 0, 0);
            }
        });
    });
    Application app(AppDeps{rig.clock, rig.host, tuner, folder.Paths(), true});
    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(seen.templates, (std::vector<int>{IDD_DEVICES, IDD_MAIN, IDD_NOTICE}));
    EXPECT_EQ(seen.mainTitle, L"Veltra Orbiter DVB-S2 Tuner(0) - Version:" + win::Widen(kBuildVersion));
    EXPECT_GT(seen.rows, 10);
    EXPECT_TRUE(seen.stopDisabledAfterScan);
    ASSERT_EQ(answerer.texts.size(), 1u);
    EXPECT_EQ(answerer.texts[0], "channel number is " + std::to_string(seen.rows));
    EXPECT_EQ(seen.noticeText, L"Changed to Normal Status success,you can close Blind Scan Tool now,Thanks!");
    std::ifstream config(folder.path / "config.ini");
    std::stringstream text;
    text << config.rdbuf();
    EXPECT_NE(text.str().find("Pol=0"), std::string::npos) << text.str();
    EXPECT_GE(rig.clock.NowMs(), 1000 + 6000 + 6000);  // start-up pause, one pass, the notice
}

}  // namespace
}  // namespace veltra::test
