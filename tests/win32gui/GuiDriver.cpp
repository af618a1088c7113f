// SPDX-License-Identifier: MIT
// Drives the Windows program through its real dialogs, as a person would, by window messages:
// device choice, a two-pass scan on the simulated USB tuner, the about box, an ini export
// checked byte for byte, and the close through the notice dialog.
//
// Usage: veltra_gui_driver <Veltra-VidorUviv.exe> <work folder> [--pause-for-shots] [--as-found]
// With --pause-for-shots it prints "SHOT <name>" at each dialog worth a picture and waits for
// a line on its input before it goes on (scripts/screenshots-windows takes the pictures).
// With --as-found the program runs where it lies, the work folder being its own (an unpacked
// zip); otherwise a copy of it runs in a fresh work folder.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "DriverReport.h"
#include "RemoteWindows.h"
#include "core/win/WideText.h"
#include "version/BuildVersion.h"

namespace veltra::guitest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Control identifiers in the program's dialogs; kDeviceList and kChannelList share a value because
// they live in different windows.
constexpr int kIdOk = 1;
constexpr int kDeviceList = 1023;
constexpr int kPol = 1017;
constexpr int kStart = 1021;
constexpr int kStop = 1012;
constexpr int kOutput = 1025;
constexpr int kStatus = 1020;
constexpr int kChannelList = 1023;
constexpr int kVersionText = 1035;
constexpr int kNoticeText = 1037;
constexpr int kNoticeProgress = 1022;
constexpr WPARAM kAboutCommand = 16;

// Appears in the device list with "  (simulated)" appended and, followed by "(0) - Version:" and
// the build version, as the main window's title.
const std::string kFirstDevice = "Veltra Orbiter DVB-S2 Tuner";
const char* const kWaitingText =
    "It is on changing Blind Status to Normal Status,Please wait a few second!";
const char* const kDoneText =
    "Changed to Normal Status success,you can close Blind Scan Tool now,Thanks!";

// Runs the steps in a fixed order against one started program: ChooseDevice finds the main window,
// ScanTwoPasses fills m_rows and m_channelCount, and ExportIni's byte check depends on both.
class Driver {
public:
    Driver(fs::path exe, fs::path work, bool pause, bool asFound)
        : m_exe(std::move(exe)), m_work(std::move(work)), m_pause(pause), m_asFound(asFound) {}

    int Run();

private:
    bool Check(bool condition, const std::string& what) { return m_report.Check(condition, what); }
    // Blocks on a line of standard input so an outside script can take a picture before the driver
    // moves on.
    void Shot(const char* name) {
        if (!m_pause) return;
        std::printf("SHOT %s\n", name);
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
    }

    bool ChooseDevice();
    bool ScanTwoPasses();
    void AboutBox();
    void ExportIni();
    void CheckIniBytes(const std::string& bytes);
    void CloseThroughNotice();

    fs::path m_exe, m_work;
    bool m_pause;
    bool m_asFound;
    RemoteProcess m_process;
    HWND m_main = nullptr;
    // One entry per list-view row with four cells: frequency text in column 0, polarisation in
    // column 2.
    std::vector<std::vector<std::string>> m_rows;
    // Stays -1 unless the completion message carries a count.
    int m_channelCount = -1;
    DriverReport m_report;
};

bool Driver::ChooseDevice() {
    const HWND devices = m_process.WaitForCaption(L"Veltra Blind Scan: Select Device", 30s);
    if (!Check(devices != nullptr, "device dialog shown")) return false;
    const auto items = ListBoxItems(devices, kDeviceList);
    Check(items.size() == 8, "eight simulated tuners listed (" + std::to_string(items.size()) + ")");
    Check(!items.empty() && items[0] == kFirstDevice + "  (simulated)", "first device is the USB tuner, marked simulated");
    Check(ListBoxSelection(devices, kDeviceList) == 0, "first device selected");
    Shot("device-list");
    PostClick(devices, kIdOk);
    const std::wstring title = win::Widen(kFirstDevice + "(0) - Version:" + kBuildVersion);
    m_main = m_process.WaitForCaption(title, 30s);
    if (!Check(m_main != nullptr, "main window titled " + win::Narrow(title))) return false;
    // The status is waited for first and then read again, so a timeout still yields a check whose
    // outcome reflects the current text.
    WaitFor([&] { return ControlText(m_main, kStatus) == "Waiting user to start Blind Scan!"; }, 10s);
    Check(ControlText(m_main, kStatus) == "Waiting user to start Blind Scan!", "status waits for the user");
    Check(IsControlEnabled(m_main, kStart) && !IsControlEnabled(m_main, kStop) &&
              !IsControlEnabled(m_main, kOutput),
          "Start enabled, Stop and Output disabled");
    return true;
}

bool Driver::ScanTwoPasses() {
    // Index 2 of the polarisation box, which the comment names ALL.
    ChooseComboItem(m_main, kPol, 2);  // ALL: vertical, then horizontal
    PostClick(m_main, kStart);
    const bool done = WaitFor([&] { return ControlText(m_main, kStatus) == "Blind Scan has completed!"; }, 120s);
    if (!Check(done, "two-pass scan completed (status: " + ControlText(m_main, kStatus) + ")")) return false;
    // The worker tells the count and waits until the person has read it.
    const auto told = m_process.AnswerMessageBox(L"Veltra-VidorUviv", 20s);
    if (!Check(told.has_value(), "completion message shown and answered")) return false;
    Check(told->rfind("channel number is ", 0) == 0, "completion message: " + *told);
    // The prefix "channel number is " is 18 characters, so "channel number is 42" gives 42; a
    // message no longer than the prefix leaves -1.
    m_channelCount = told->size() > 18 ? std::atoi(told->c_str() + 18) : -1;
    Check(WaitFor([&] { return IsControlEnabled(m_main, kOutput); }, 10s), "Output enabled");
    // Rows are read across processes because the list view lives in the program.
    m_rows = m_process.ListViewRows(Control(m_main, kChannelList), 4);
    Check(m_rows.size() > 10, "carriers listed (" + std::to_string(m_rows.size()) + ")");
    std::set<std::string> pols;
    // The set ends up exactly {"H", "V"} only when both passes produced rows and no other
    // polarisation text appears.
    for (const auto& row : m_rows) pols.insert(row[2]);
    Check(pols == std::set<std::string>{"H", "V"}, "rows of both polarisations");
    Check(IsControlEnabled(m_main, kOutput) && IsControlEnabled(m_main, kStart) &&
              !IsControlEnabled(m_main, kStop),
          "Output and Start enabled, Stop disabled after the scan");
    Shot("main-after-scan");
    return true;
}

void Driver::AboutBox() {
    // Posted as the system-menu command the program handles to open its about box.
    PostMessageW(m_main, WM_SYSCOMMAND, kAboutCommand, 0);
    const HWND about = m_process.WaitForCaption(L"Veltra Blind Scan Tool", 15s);
    if (!Check(about != nullptr, "about box opened by the system-menu command")) return;
    Check(ControlText(about, kVersionText) == kBuildVersion, "about box shows " + std::string(kBuildVersion));
    Shot("about");
    PostClick(about, kIdOk);
    Check(WaitFor([&] { return !IsWindow(about); }, 10s), "about box closed by OK");
}

void Driver::ExportIni() {
    PostClick(m_main, kOutput);
    const fs::path target = m_work / "list.ini";
    // The callback runs while the save dialog still shows the program's proposed name, before the
    // target path is typed in.
    const auto proposed = SaveThroughDialog(m_process, m_main, target, [&] { Shot("save-dialog"); });
    if (!Check(proposed.has_value(), "save dialog shown")) return;
    Check(proposed->rfind("Veltra-VidorUviv", 0) == 0, "save dialog proposes Veltra-VidorUviv (" + *proposed + ")");
    if (!Check(WaitFor([&] { return fs::exists(target); }, 20s), "list.ini written")) return;
    CheckIniBytes(ReadFileBytes(target));
}

void Driver::CheckIniBytes(const std::string& bytes) {
    const std::string head =
        ";File generated by Veltra Card - http://www.example.com\r\n[SATTYPE]\r\n1=1050\r\n"
        "2=Veltra-VidorUviv (105W)\r\n\r\n[DVB]\r\n0=";
    // rfind with position 0 is a prefix test; the check fails on any byte that differs, line
    // endings included.
    if (!Check(bytes.rfind(head, 0) == 0, "ini header and [SATTYPE] section exact")) return;
    // Starts the stream two characters before the end of the header, at "0=", so the first line
    // read is the count line, e.g. "0=57\r".
    std::istringstream lines(bytes.substr(head.size() - 2));
    std::string line;
    std::getline(lines, line);
    // Skips "0="; stoi stops at the trailing '\r', so "0=57\r" gives 57.
    const int count = std::stoi(line.substr(2));
    // The count can exceed the listed rows, because a frequency found in both polarisations is a
    // single list row but two ini lines.
    Check(count == m_channelCount && count >= static_cast<int>(m_rows.size()),
          "count line is the announced channel number and covers the listed carriers");
    // The list keys its rows by frequency text: a frequency found in both polarisations is
    // listed once, while the ini keeps a line for each.
    std::set<std::string> listed;
    for (const auto& row : m_rows) listed.insert(row[0]);
    int index = 0;
    // getline splits on '\n' only, so each line of a CR LF file keeps its '\r' at the end.
    bool ordered = true, known = true, crlf = !line.empty() && line.back() == '\r';
    while (std::getline(lines, line)) {
        crlf = crlf && !line.empty() && line.back() == '\r';
        const auto eq = line.find('=');
        // Short-circuiting means index advances only while lines stay in order, so a break in
        // numbering also makes the index check below fail.
        ordered = ordered && eq != std::string::npos && std::stoi(line.substr(0, eq)) == ++index;
        const std::string rest = line.substr(eq + 1);
        // The frequency is the text between '=' and the first comma, looked up among the list's
        // column-0 texts.
        known = known && listed.count(rest.substr(0, rest.find(','))) == 1;
    }
    Check(index == count, "one channel line per counted carrier");
    Check(ordered && known, "channel lines numbered 1..N, each at a listed frequency");
    // The last byte pair is checked separately because getline gives no empty line after the final
    // "\r\n".
    Check(crlf && bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n", "every line ends in CR LF");
}

void Driver::CloseThroughNotice() {
    // SC_CLOSE through the system menu, as the close box would send it.
    PostMessageW(m_main, WM_SYSCOMMAND, SC_CLOSE, 0);
    const HWND notice = m_process.WaitForCaption(L"Notice", 15s);
    if (!Check(notice != nullptr, "notice dialog shown at close (combined-group tuner)")) return;
    Check(ControlText(notice, kNoticeText) == kWaitingText, "notice asks to wait");
    Check(!IsControlEnabled(notice, kIdOk), "OK disabled while the tuner returns to normal");
    // Check 370 verifies the refusal: the notice must still exist when it reaches the success
    // text.
    PostMessageW(notice, WM_COMMAND, IDCANCEL, 0);  // Esc or the close box: refused for now
    Shot("notice-waiting");
    const bool done = WaitFor([&] { return ControlText(notice, kNoticeText) == kDoneText; }, 30s);
    Check(done && IsWindow(notice), "notice stayed open and ended with the success text");
    // PBM_GETPOS returns the position as the message result, so it can be read from the program's
    // progress bar without sharing memory.
    Check(SendMessageW(Control(notice, kNoticeProgress), PBM_GETPOS, 0, 0) == 100, "progress at 100");
    Check(WaitFor([&] { return IsControlEnabled(notice, kIdOk); }, 5s), "OK enabled once done");
    Shot("notice-done");
    PostClick(notice, kIdOk);
    const auto code = m_process.WaitForExit(20s);
    Check(code.has_value(), "program ended after the notice");
    const std::string text = ReadFileBytes(m_work / "config.ini");
    // The program writes config.ini in the work folder when it ends; Pol=2 follows from the ALL
    // choice made in ScanTwoPasses.
    Check(text.find("Pol=2") != std::string::npos, "settings saved at close (Pol=2)");
}

int Driver::Run() {
    if (m_asFound) {
        // With --as-found nothing is copied; a mismatch is reported but the run goes on.
        Check(m_exe.parent_path() == m_work, "the work folder is the program's own");
    } else if (!Check(PreparePortableFolder(m_exe, m_work), "program and template copied into a fresh folder")) {
        return m_report.Finish();
    }
    const fs::path program = m_work / m_exe.filename();
    // Starts the copy in the work folder, so program and settings files stay inside it.
    if (!Check(m_process.Start(program.wstring(), L"--simulate", m_work.wstring()), "program started")) {
        return m_report.Finish();
    }
    // Later steps need the main window and the scan's rows, so they run only when both of these
    // succeeded.
    if (ChooseDevice() && ScanTwoPasses()) {
        AboutBox();
        ExportIni();
        CloseThroughNotice();
    }
    return m_report.Finish();
}

}  // namespace
}  // namespace veltra::guitest

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <Veltra-VidorUviv.exe> <work folder> [--pause-for-shots] [--as-found]\n", argv[0]);
        // Exit code 2 for bad usage, apart from the report's 0 and 1.
        return 2;
    }
    // Every argument after the two paths is taken as a flag; unknown ones are ignored.
    const std::set<std::string> flags(argv + 3, argv + argc);
    using veltra::guitest::ArgumentPath;
    veltra::guitest::Driver driver(ArgumentPath(argv[1]), ArgumentPath(argv[2]),
                                   flags.count("--pause-for-shots") > 0, flags.count("--as-found") > 0);
    return driver.Run();
}
