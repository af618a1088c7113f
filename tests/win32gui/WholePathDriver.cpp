// SPDX-License-Identifier: MIT
// Runs the Windows program as shipped, without --simulate, through the real platform from
// device choice to export: the simulated tuner filter DLL stands in for the card and its
// driver, and the test stand-ins for the system's tuning model that wine lacks. One tuner is
// chosen, built into a graph with the network provider, scanned in four passes through its
// property set, exported as satellites.xml and closed; then the program is started again in the
// same prefix, which must reuse the tuning space the first start registered.
//
// Usage: veltra_gui_whole_path <Veltra-VidorUviv.exe> <VeltraSimTuner.dll>
//                              <VeltraDvbStandIns.dll> <work folder> usb|pci
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "DriverReport.h"
#include "RemoteWindows.h"
#include "SatellitesCheck.h"
#include "core/ControlIds.h"
#include "core/win/WideText.h"
#include "tuner/simfilter/SimTunerClasses.h"
#include "tuner/win/DvbStandIns.h"
#include "tuner/win/SimTunerDll.h"
#include "version/BuildVersion.h"

namespace veltra::guitest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kAll = 2;          // "ALL" in the polarisation and band lists
constexpr int kXmlFormat = 1;    // satellites.xml in the output format list
constexpr WPARAM kCloseCommand = SC_CLOSE;

struct TunerCase {
    const char* key;
    const wchar_t* name;
    bool returnsToNormal;  // the combined group is returned to normal at close, behind the notice
};

const TunerCase kCases[] = {
    {"usb", simfilter::kSimUsbTunerName, true},
    {"pci", simfilter::kSimPciTunerName, false},
};

DriverReport g_report;

bool Check(bool condition, const std::string& what) { return g_report.Check(condition, what); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind(prefix, 0) == 0;
    }));
}

class WholePath {
public:
    WholePath(fs::path exe, fs::path work, const TunerCase& tuner)
        : m_exe(std::move(exe)), m_work(std::move(work)), m_tuner(tuner) {}

    void FirstStart();
    void SecondStart();

private:
    bool Open();
    bool ScanFourPasses();
    void ExportXml();
    void Close(bool afterScan);
    std::string Name() const { return win::Narrow(m_tuner.name); }
    std::vector<std::string> StandInJournal() const { return Lines(ReadFileBytes(m_work / "standins.journal")); }
    std::vector<std::string> DriverJournal() const { return Lines(ReadFileBytes(m_work / "driver.journal")); }

    fs::path m_exe, m_work;
    const TunerCase& m_tuner;
    std::optional<RemoteProcess> m_process;
    HWND m_main = nullptr;
    int m_channelCount = -1;
};

// Device dialog, the tuner chosen, the graph built through the real path, the main window.
bool WholePath::Open() {
    m_process.emplace();  // a second start ends what is left of the first and lets its handles go
    const fs::path program = m_work / m_exe.filename();
    if (!Check(m_process->Start(program.wstring(), L"", m_work.wstring()), "program started as shipped")) return false;
    const HWND devices = m_process->WaitForCaption(L"Veltra Blind Scan: Select Device", 30s);
    if (!Check(devices != nullptr, "device dialog shown")) return false;
    const auto items = ListBoxItems(devices, ids::kList);
    const std::string name = win::Narrow(m_tuner.name);
    const auto at = std::find(items.begin(), items.end(), name);
    Check(items.size() == 2 && at != items.end(), "the filter DLL's two tuners listed, " + name + " among them");
    if (at == items.end()) return false;
    const int index = static_cast<int>(at - items.begin());
    SendMessageW(Control(devices, ids::kList), LB_SETCURSEL, index, 0);
    PostClick(devices, ids::kOk);
    const std::wstring title = win::Widen(name + "(" + std::to_string(index) + ") - Version:" + kBuildVersion);
    m_main = m_process->WaitForCaption(title, 30s);
    if (!Check(m_main != nullptr, "main window titled " + win::Narrow(title))) return false;
    const bool waiting = WaitFor([&] { return ControlText(m_main, ids::kStatus) == "Waiting user to start Blind Scan!"; }, 10s);
    Check(waiting, "the tuner answers: status waits for the user");
    Check(m_process->FindTopWindow([](const std::wstring& caption) { return caption == L"error"; }) == nullptr,
          "no error message: the graph was built");
    return waiting;
}

bool WholePath::ScanFourPasses() {
    ChooseComboItem(m_main, ids::kPol, kAll);
    ChooseComboItem(m_main, ids::kBand, kAll);
    PostClick(m_main, ids::kStart);
    const bool done = WaitFor([&] { return ControlText(m_main, ids::kStatus) == "Blind Scan has completed!"; }, 150s);
    if (!Check(done, "four-pass scan completed (status: " + ControlText(m_main, ids::kStatus) + ")")) return false;
    const auto told = m_process->AnswerMessageBox(L"Veltra-VidorUviv", 20s);
    if (!Check(told.has_value() && told->rfind("channel number is ", 0) == 0, "completion message answered")) return false;
    m_channelCount = std::atoi(told->c_str() + 18);
    Check(WaitFor([&] { return IsControlEnabled(m_main, ids::kOutput); }, 10s), "Output enabled at the end of the scan");
    const auto rows = m_process->ListViewRows(Control(m_main, ids::kList), 4);
    std::set<std::string> pols;
    for (const auto& row : rows) pols.insert(row[2]);
    Check(rows.size() > 10 && pols == std::set<std::string>{"H", "V"},
          "carriers of both polarisations listed (" + std::to_string(rows.size()) + " rows)");
    const auto commands = DriverJournal();
    Check(Count(commands, Name() + ": scan command start") == 4, "the driver was sent four pass starts");
    return true;
}

void WholePath::ExportXml() {
    ChooseComboItem(m_main, ids::kOutFormat, kXmlFormat);
    PostClick(m_main, ids::kOutput);
    const fs::path target = m_work / "satellites-out.xml";
    const auto proposed = SaveThroughDialog(*m_process, m_main, target);
    if (!Check(proposed.has_value(), "save dialog shown and answered")) return;
    if (!Check(WaitFor([&] { return fs::exists(target); }, 20s), "satellites.xml written through MSXML")) return;
    const auto verdict = CheckAgainstBuiltinSatellite(ReadFileBytes(target), m_channelCount);
    Check(verdict.empty(), "the export holds every carrier the simulated dish was given, and nothing else" +
                               (verdict.empty() ? std::string() : ": " + verdict));
}

void WholePath::Close(bool afterScan) {
    PostMessageW(m_main, WM_SYSCOMMAND, kCloseCommand, 0);
    if (afterScan && m_tuner.returnsToNormal) {
        const HWND notice = m_process->WaitForCaption(L"Notice", 15s);
        if (Check(notice != nullptr, "notice shown at close")) {
            Check(WaitFor([&] { return IsControlEnabled(notice, ids::kOk); }, 30s), "notice's OK enabled once done");
            PostClick(notice, ids::kOk);
        }
    }
    Check(m_process->WaitForExit(30s).has_value(), "program ended");
    const auto commands = DriverJournal();
    const std::string last = commands.empty() ? std::string() : commands.back();
    if (afterScan && m_tuner.returnsToNormal) {
        Check(Count(commands, Name() + ": scan command normal") == 1, "the driver saw the return to normal");
    }
    Check(last.rfind(Name() + ": scan command stop", 0) == 0 && last.find(": 0x00000000") != std::string::npos,
          "the driver's last command is the stop of the teardown (" + last + ")");
}

void WholePath::FirstStart() {
    if (!Open()) return;
    const auto journal = StandInJournal();
    Check(Count(journal, "TuningSpaceContainer.Add \"corvane dvb-s\"") == 1, "the first start registered the tuning space");
    Check(Count(journal, "TuningSpace.put_") == 11, "with its eleven properties");
    Check(Count(journal, "NetworkProvider.Connect \"Input0\"") == 1, "the provider connected to the tuner's input");
    if (ScanFourPasses()) {
        ExportXml();
        Close(true);
    }
}

void WholePath::SecondStart() {
    fs::remove(m_work / "standins.journal");
    fs::remove(m_work / "driver.journal");
    if (!Open()) return;
    const auto journal = StandInJournal();
    Check(Count(journal, "TuningSpaceEnum.Next \"corvane dvb-s\"") == 1 &&
              Count(journal, "TuningSpaceContainer.Add") == 0 && Count(journal, "TuningSpace.put_") == 0,
          "the second start reused the tuning space and added none");
    Check(Count(journal, "NetworkProvider.Connect \"Input0\"") == 1, "the provider connected again");
    Close(false);
}

}  // namespace
}  // namespace veltra::guitest

int main(int argc, char** argv) {
    using namespace veltra::guitest;
    namespace fs = std::filesystem;
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s <Veltra-VidorUviv.exe> <VeltraSimTuner.dll> "
                             "<VeltraDvbStandIns.dll> <work folder> usb|pci\n", argv[0]);
        return 2;
    }
    const fs::path exe = ArgumentPath(argv[1]), tunerDll = ArgumentPath(argv[2]);
    const fs::path standInDll = ArgumentPath(argv[3]), work = ArgumentPath(argv[4]);
    const auto tuner = std::find_if(std::begin(kCases), std::end(kCases),
                                    [&](const TunerCase& c) { return std::string(argv[5]) == c.key; });
    if (tuner == std::end(kCases)) return 2;
    std::error_code ec;
    const bool copied = PreparePortableFolder(exe, work) &&
                        fs::copy_file(tunerDll, work / tunerDll.filename(), ec) &&
                        fs::copy_file(standInDll, work / standInDll.filename(), ec);
    if (!Check(copied, "program, template and both DLLs copied into a fresh folder")) return g_report.Finish();
    // As regsvr32 would, in this prefix only; both are serialised with the other tests that
    // register them, and the stand-ins are removed again when this ends.
    veltra::test::SimTunerDll tuners((work / tunerDll.filename()).wstring());
    veltra::test::DvbStandIns standIns((work / standInDll.filename()).wstring());
    if (!Check(tuners.Loaded() && tuners.Register() == S_OK && standIns.Loaded() &&
                   standIns.RegisterFresh() == S_OK,
               "filter DLL and stand-ins registered, the tuning-space store empty")) {
        return g_report.Finish();
    }
    veltra::test::DvbStandIns::JournalTo((work / "standins.journal").wstring());
    SetEnvironmentVariableW(veltra::simfilter::kDriverJournalVariable, (work / "driver.journal").wstring().c_str());
    // A pass in three seconds: its rows are listed at the poll after two, it ends at the next.
    SetEnvironmentVariableW(veltra::simfilter::kSweepSpeedVariable, L"400000");
    WholePath path(exe, work, *tuner);
    path.FirstStart();
    path.SecondStart();
    return g_report.Finish();
}
