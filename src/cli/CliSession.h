// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "cli/FailureTally.h"
#include "cli/ProgressLine.h"
#include "cli/ScanFollower.h"
#include "core/Expected.h"
#include "headless/HeadlessModalHost.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra {
class MainDialog;
class ProcessState;
class SettingsStore;
}

namespace veltra::cli {

struct CliStreams {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;
    std::function<int()> errColumns;  // the terminal's width now; 0 when unknown
};

// One run of the tool from the command line: the application's own start-up and dialogs on a
// headless loop, with a "person" who fills the main dialog from the options, presses Start,
// watches the list, exports and closes, as someone at the GUI would.
class CliSession {
public:
    // `started`: when the program started; a real clock counts from then.
    CliSession(const CliOptions& options, CliStreams streams, std::filesystem::path executable,
               const std::atomic<int>& interrupts,
               std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());
    ~CliSession();

    int Run();
    // Makes the running session look at the interrupt count again (any thread).
    void Wake();
    // The line said when a second signal ends the program at once (any thread): what the run
    // leaves undone.
    std::string EndAtOnceText() const;

private:
    enum class Phase { Fill, Scanning, Export, Close, Done };

    int RunDialogs();
    void SaySimulated();
    void SayWhatWasLeft();

    Expected<sim::Dish> BuildDish() const;
    sim::SimulatedTunerConfig TunerConfig(sim::DriverFlavour flavour, sim::RecordDialect dialect) const;
    void OnMessage(const ShownMessage& message);
    void Person(DialogLogic& dialog, HeadlessForm& form);
    void ChooseDevice(HeadlessForm& form);
    void DriveMain(MainDialog& dialog, HeadlessForm& form);
    void Fill(HeadlessForm& form);
    void RefuseUnreadablePosition(HeadlessForm& form);
    void RefuseUnupdatableList(HeadlessForm& form);
    void Watch(MainDialog& dialog, HeadlessForm& form);
    void Export(MainDialog& dialog, HeadlessForm& form);
    void SayWhichSatellite(const sim::Satellite& satellite) const;
    std::optional<int> Refusal();
    void WriteMap(MainDialog& dialog, HeadlessForm& form);
    void PrintNewRows();
    void ShowProgress(HeadlessForm& form);
    bool ShowNotice(HeadlessForm& form);
    ProgressFacts Facts(HeadlessForm& form) const;
    void SayOnTerminal(const std::string& text);
    void SetLoop(HeadlessLoop* loop);
    int ExitCode() const;

    const CliOptions& m_options;
    CliStreams m_streams;
    std::filesystem::path m_executable;
    const std::atomic<int>& m_interrupts;

    std::unique_ptr<Clock> m_clock;
    TimeDriver* m_time = nullptr;  // how the dialogs' loop lets m_clock's time pass
    std::unique_ptr<SettingsStore> m_config;  // the --config file, when one is given
    sim::Dish m_dish;
    Phase m_phase = Phase::Fill;
    FailureTally m_failures;
    bool m_stopSent = false;
    bool m_stopped = false;                   // by a signal, before the scan had ended
    std::atomic<bool> m_exported{false};      // the export reported what it wrote
    bool m_saidNothingExported = false;
    const ProcessState* m_process = nullptr;  // while Run runs
    std::mutex m_loopMutex;
    HeadlessLoop* m_loop = nullptr;  // while Run runs its dialogs
    std::unique_ptr<ProgressLine> m_progress;  // only on a terminal
    int m_passes = 0;                          // of this scan, as chosen at Start
    std::unique_ptr<ScanFollower> m_follower;  // while the main dialog runs
    bool m_noticeEnded = false;
    ProgressFacts m_scanFacts;  // the scan's last moment
    std::int64_t m_startMs = 0;
};

}  // namespace veltra::cli
