#pragma once

#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>

#include "cli/CliOptions.h"
#include "core/Expected.h"
#include "headless/HeadlessModalHost.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra {
class MainDialog;
}

namespace veltra::cli {

struct CliStreams {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;
};

// Exit codes of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInput = 2;
inline constexpr int kExitDriver = 3;
inline constexpr int kExitExport = 4;
inline constexpr int kExitInterrupted = 130;

// One run of the tool from the command line: the application's own start-up and dialogs on a
// headless loop, with a "person" who fills the main dialog from the options, presses Start,
// watches the list, exports and closes, as someone at the GUI would.
class CliSession {
public:
    CliSession(const CliOptions& options, CliStreams streams, std::filesystem::path executable,
               const std::atomic<int>& interrupts);
    ~CliSession();

    int Run();

private:
    enum class Phase { Fill, Scanning, Export, Close, Done };
    enum class Failure { None, Input, Driver, Export };

    Expected<sim::Dish> BuildDish() const;
    sim::SimulatedTunerConfig TunerConfig(sim::DriverFlavour flavour, sim::RecordDialect dialect) const;
    void OnMessage(const ShownMessage& message);
    void Person(DialogLogic& dialog, HeadlessForm& form);
    void ChooseDevice(HeadlessForm& form);
    void DriveMain(MainDialog& dialog, HeadlessForm& form);
    void Fill(HeadlessForm& form);
    void RefuseUnreadablePosition(HeadlessForm& form);
    void Watch(MainDialog& dialog, HeadlessForm& form);
    void Export(HeadlessForm& form);
    void PrintNewRows(HeadlessForm& form);
    void ShowProgress(HeadlessForm& form);
    int ListDevices();
    int ExitCode() const;

    const CliOptions& m_options;
    CliStreams m_streams;
    std::filesystem::path m_executable;
    const std::atomic<int>& m_interrupts;

    std::unique_ptr<Clock> m_clock;
    sim::Dish m_dish;
    Phase m_phase = Phase::Fill;
    Failure m_failure = Failure::None;
    bool m_stopSent = false;
    std::set<std::string> m_printed;
    int m_rowsSeen = -1;  // list rows at the last look
    std::string m_lastProgress;
};

}  // namespace veltra::cli
