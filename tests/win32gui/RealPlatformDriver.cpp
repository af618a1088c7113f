// Runs the Windows program as shipped, without --simulate, with the simulated tuner filter DLL
// registered into the system's BDA tuner category: the real device enumeration lists its
// tuners, and graph building then stops where the platform lacks the DVB-S network provider
// (as under wine), with the tool's own messages, before the program closes by itself.
//
// Usage: veltra_gui_real_platform <Veltra-VidorUviv.exe> <VeltraSimTuner.dll> <work folder>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RemoteWindows.h"
#include "tuner/win/SimTunerDll.h"

namespace veltra::guitest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kDeviceList = 1023;
constexpr int kMessageBoxText = 0xFFFF;
const char* const kLogPath = "c:\\zuredoz.log";

int g_failures = 0;

bool Check(bool condition, const std::string& what) {
    std::printf("%s %s\n", condition ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!condition) ++g_failures;
    return condition;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Waits for a message box with this caption, checks its text and answers it with OK.
void AnswerMessage(RemoteProcess& process, const std::wstring& caption, const std::string& text) {
    HWND box = nullptr;
    WaitFor([&] {
        box = process.FindTopWindow([&](const std::wstring& c) { return c == caption; });
        return box != nullptr;
    }, 30s);
    if (!Check(box != nullptr, "message box \"" + Narrow(caption) + "\" shown")) return;
    Check(ControlText(box, kMessageBoxText) == text, "it says \"" + text + "\"");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !IsWindow(box); }, 10s);
}

void Run(const fs::path& exe, const fs::path& dll, const fs::path& work) {
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work / "Profile", ec);
    fs::copy_file(exe, work / exe.filename(), ec);
    fs::copy_file(exe.parent_path() / "Profile" / "satellites.xml", work / "Profile" / "satellites.xml", ec);
    fs::copy_file(dll, work / dll.filename(), ec);
    // As regsvr32 would; the platform layer's tests register the same classes, never at once.
    testing::SimTunerDll registration((work / dll.filename()).wstring());
    if (!Check(registration.Loaded() && registration.Register() == S_OK,
               "simulated tuner filter registered")) {
        return;
    }
    const std::string logBefore = ReadAll(kLogPath);

    RemoteProcess process;
    const fs::path program = work / exe.filename();
    if (!Check(process.Start(program.wstring(), L"", work.wstring()), "program started as shipped")) return;
    HWND devices = nullptr;
    WaitFor([&] {
        devices = process.FindTopWindow([](const std::wstring& c) { return c == L"Veltra Blind Scan: Select Device"; });
        return devices != nullptr;
    }, 30s);
    if (!Check(devices != nullptr, "device dialog shown")) return;
    const auto items = ListBoxItems(devices, kDeviceList);
    Check(items == std::vector<std::string>{"Veltra Orbiter DVB-S2 Tuner", "Veltra 3200 DVB-S2 Tuner A"} ||
              items == std::vector<std::string>{"Veltra 3200 DVB-S2 Tuner A", "Veltra Orbiter DVB-S2 Tuner"},
          "the system's BDA tuner category lists the filter DLL's two tuners");
    PostClick(devices, IDOK);
    AnswerMessage(process, L"error", "CreateDVBSNetworkProvider Failed");
    AnswerMessage(process, L"Veltra-VidorUviv", "This card is not support Blindscan!");
    Check(process.WaitForExit(20s).has_value(), "the main window closed by itself and the program ended");

    const std::string logAfter = ReadAll(kLogPath);
    const std::string logged =
        logAfter.size() >= logBefore.size() ? logAfter.substr(logBefore.size()) : logAfter;
    Check(Occurrences(logged, ">> DeviceGetList") == 2 && Occurrences(logged, "<< DeviceGetList") == 1,
          "c:\\zuredoz.log traced the start-up and the device list");
    Check(Occurrences(logged, "BDA Device Name") == 0, "graph building stopped before the tuner was added");
    Check(fs::exists(work / "config.ini"), "settings saved as the dialog closed");
}

}  // namespace
}  // namespace veltra::guitest

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <Veltra-VidorUviv.exe> <VeltraSimTuner.dll> <work folder>\n", argv[0]);
        return 2;
    }
    using veltra::guitest::ArgumentPath;
    veltra::guitest::Run(ArgumentPath(argv[1]), ArgumentPath(argv[2]), ArgumentPath(argv[3]));
    std::printf("%s: %d failure(s)\n", veltra::guitest::g_failures == 0 ? "PASSED" : "FAILED",
                veltra::guitest::g_failures);
    return veltra::guitest::g_failures == 0 ? 0 : 1;
}
