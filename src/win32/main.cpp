// SPDX-License-Identifier: MIT
// Veltra-VidorUviv.exe: the Windows program. The dialogs' logic runs in Win32 dialogs made from
// the program's templates; the tuners are the machine's own, or with --simulate those of the
// simulated demo machine.
#include "win32/WinApi.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ResourceIds.h"
#include "app/Application.h"
#include "core/AppPaths.h"
#include "core/ControlIds.h"
#include "core/RealClock.h"
#include "core/win/ComScope.h"
#include "core/win/WideText.h"
#include "settings/DiagnosticLog.h"
#include "tuner/DeviceChoiceDialog.h"
#include "tuner/GraphState.h"
#include "tuner/TunerContext.h"
#include "tuner/simplatform/DefaultMachine.h"
#include "tuner/simplatform/SimulatedPlatform.h"
#include "tuner/win/DirectShowPlatform.h"
#include "ui/AboutDialog.h"
#include "ui/MainDialog.h"
#include "ui/NoticeDialog.h"
#include "win32/UiThread.h"
#include "win32/Win32ModalHost.h"

// The templates carry the ids the logic uses.
static_assert(IDD_DEVICES == veltra::DeviceChoiceDialog::kTemplateId);
static_assert(IDD_MAIN == veltra::MainDialog::kTemplateId);
static_assert(IDD_NOTICE == veltra::NoticeDialog::kTemplateId);
static_assert(IDD_ABOUTBOX == veltra::AboutDialog::kTemplateId);
static_assert(IDC_LIST == veltra::ids::kList && IDC_PROGRESS == veltra::ids::kProgress);
static_assert(IDC_VERSION == veltra::ids::kPosition && IDC_NOTICE_TEXT == veltra::ids::kNoticeText);

namespace {

using namespace veltra;

bool HasSwitch(const std::wstring& name) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return false;
    bool found = false;
    for (int i = 1; i < count; ++i) found = found || name == arguments[i];
    LocalFree(arguments);
    return found;
}

std::filesystem::path ProgramPath() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

void DebugOutput(const std::string& text) { OutputDebugStringW(win::Widen(text).c_str()); }

// The simulated machine knows no COM; the program still joins it as the real platform does,
// for the document object of the XML export.
class SimulatedSession {
public:
    explicit SimulatedSession(Clock& clock) : m_platform(simplatform::DefaultMachineConfig(clock)) {}
    TunerPlatform& Platform() { return m_platform; }

private:
    win::ComScope m_com;  // first in, last out
    simplatform::SimulatedPlatform m_platform;
};

// The simulated machine's tuners are marked in the device list, as in the desktop front end,
// so nobody takes them for cards of this computer.
constexpr const char* kSimulatedMark = "  (simulated)";

int RunTool(TunerPlatform& platform, RealClock& clock, const std::string& deviceMark) {
    const AppPaths paths = ResolveAppPaths(ProgramPath());
    DiagnosticLog log(paths.logFile, clock);
    ProcessState process;
    GraphState graph;
    TunerContext tuner{platform, log, process, graph, DebugOutput};
    win32::UiThread ui(clock);
    win32::Win32ModalHost host(ui, GetModuleHandleW(nullptr));
    host.SetDeviceMark(deviceMark);
    Application app(AppDeps{clock, host, tuner, paths, true});
    app.InitInstance();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    RealClock clock;
    if (HasSwitch(L"--simulate")) {
        SimulatedSession session(clock);
        return RunTool(session.Platform(), clock, kSimulatedMark);
    }
    const auto platform = win::MakeDirectShowPlatform();
    return RunTool(*platform, clock, {});
}
