// SPDX-License-Identifier: MIT
// Runs the Windows program as shipped, without --simulate, with the simulated tuner filter DLL
// registered into the system's BDA tuner category and the test stand-ins for the system's
// tuning model registered except the DVB-S network provider: the real device enumeration lists
// its tuners, the tuning space is registered, and graph building then stops where the machine
// lacks the provider, with the tool's own messages, before the program closes by itself.
//
// Usage: veltra_gui_real_platform <Veltra-VidorUviv.exe> <VeltraSimTuner.dll>
//                                 <VeltraDvbStandIns.dll> <work folder>
#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "DriverReport.h"
#include "RemoteWindows.h"
#include "core/win/WideText.h"
#include "tuner/win/DvbStandIns.h"
#include "tuner/win/SimTunerDll.h"

namespace veltra::guitest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kDeviceList = 1023;
const char* const kLogPath = "c:\\zuredoz.log";

DriverReport g_report;

bool Check(bool condition, const std::string& what) { return g_report.Check(condition, what); }

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// A message box with this caption, saying `text`, answered with OK.
void AnswerMessage(const RemoteProcess& process, const std::wstring& caption, const std::string& text) {
    const auto said = process.AnswerMessageBox(caption, 30s);
    if (!Check(said.has_value(), "message box \"" + win::Narrow(caption) + "\" shown")) return;
    Check(*said == text, "it says \"" + text + "\"");
}

void Run(const fs::path& exe, const fs::path& dll, const fs::path& standInDll, const fs::path& work) {
    std::error_code ec;
    const bool copied = PreparePortableFolder(exe, work) && fs::copy_file(dll, work / dll.filename(), ec) &&
                        fs::copy_file(standInDll, work / standInDll.filename(), ec);
    if (!Check(copied, "program, template and both DLLs copied into a fresh folder")) return;
    // As regsvr32 would; the platform layer's tests register the same classes, never at once.
    test::SimTunerDll registration((work / dll.filename()).wstring());
    if (!Check(registration.Loaded() && registration.Register() == S_OK,
               "simulated tuner filter registered")) {
        return;
    }
    test::DvbStandIns standIns((work / standInDll.filename()).wstring());
    if (!Check(standIns.Loaded() && standIns.RegisterFresh() == S_OK &&
                   standIns.UnregisterNetworkProvider() == S_OK,
               "stand-ins registered, all but the network provider")) {
        return;
    }
    test::DvbStandIns::JournalTo((work / "standins.journal").wstring());
    const std::string logBefore = ReadFileBytes(kLogPath);

    RemoteProcess process;
    const fs::path program = work / exe.filename();
    if (!Check(process.Start(program.wstring(), L"", work.wstring()), "program started as shipped")) return;
    const HWND devices = process.WaitForCaption(L"Veltra Blind Scan: Select Device", 30s);
    if (!Check(devices != nullptr, "device dialog shown")) return;
    const auto items = ListBoxItems(devices, kDeviceList);
    Check(items == std::vector<std::string>{"Veltra Orbiter DVB-S2 Tuner", "Veltra 3200 DVB-S2 Tuner A"} ||
              items == std::vector<std::string>{"Veltra 3200 DVB-S2 Tuner A", "Veltra Orbiter DVB-S2 Tuner"},
          "the system's BDA tuner category lists the filter DLL's two tuners");
    PostClick(devices, IDOK);
    AnswerMessage(process, L"error", "CreateDVBSNetworkProvider Failed");
    AnswerMessage(process, L"Veltra-VidorUviv", "This card is not support Blindscan!");
    Check(process.WaitForExit(20s).has_value(), "the main window closed by itself and the program ended");

    const std::string logAfter = ReadFileBytes(kLogPath);
    const std::string logged =
        logAfter.size() >= logBefore.size() ? logAfter.substr(logBefore.size()) : logAfter;
    Check(Occurrences(logged, ">> DeviceGetList") == 2 && Occurrences(logged, "<< DeviceGetList") == 1,
          "c:\\zuredoz.log traced the start-up and the device list");
    Check(Occurrences(logged, "BDA Device Name") == 0, "graph building stopped before the tuner was added");
    Check(fs::exists(work / "config.ini"), "settings saved as the dialog closed");
    const std::string journal = ReadFileBytes(work / "standins.journal");
    Check(Occurrences(journal, "TuningSpaceContainer.Add \"corvane dvb-s\"") == 1 &&
              Occurrences(journal, "NetworkProvider.") == 0,
          "the tuning space was registered; no provider was there to take it");
}

}  // namespace
}  // namespace veltra::guitest

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <Veltra-VidorUviv.exe> <VeltraSimTuner.dll> <VeltraDvbStandIns.dll> "
                             "<work folder>\n", argv[0]);
        return 2;
    }
    using veltra::guitest::ArgumentPath;
    veltra::guitest::Run(ArgumentPath(argv[1]), ArgumentPath(argv[2]), ArgumentPath(argv[3]),
                         ArgumentPath(argv[4]));
    return veltra::guitest::g_report.Finish();
}
