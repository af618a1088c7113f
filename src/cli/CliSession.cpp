// SPDX-License-Identifier: MIT
#include "cli/CliSession.h"

#include "cli/DeviceListing.h"
#include "cli/InputHints.h"
#include "cli/RunEnding.h"
#include "cli/RunFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "app/Application.h"
#include "core/ControlIds.h"
#include "core/FileTarget.h"
#include "core/RealClock.h"
#include "core/VirtualClock.h"
#include "core/Utf8Path.h"
#include "export/ExistingList.h"
#include "export/ExportReport.h"
#include "export/ExportTexts.h"
#include "export/FileProblem.h"
#include "export/FileReplace.h"
#include "export/OutputCommand.h"
#include "export/OrbitalPosition.h"
#include "export/SatellitesListUpdate.h"
#include "export/TemplateText.h"
#include "map/MapInputOfForm.h"
#include "map/MapSvg.h"
#include "scan/BandPlan.h"
#include "scan/FormExchange.h"
#include "scan/Lnb.h"
#include "scan/Naming.h"
#include "scan/ScanController.h"
#include "scan/ScanTexts.h"
#include "settings/SettingsStore.h"
#include "tuner/DeviceChoiceDialog.h"
#include "tuner/CombinedPlatform.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/simplatform/DefaultMachine.h"
#include "tuner/simplatform/SimulatedDishText.h"
#include "tuner/simplatform/SimulatedPlatform.h"
#include "tuner/linuxdvb/LinuxDvbPlatform.h"
#include "tuner/linuxdvb/SweepSettingsFile.h"
#include "ui/MainDialog.h"
#include "ui/NoticeDialog.h"
#include "ui/Settings.h"

namespace veltra::cli {
namespace {

struct MessageClass {
    const char* prefix;
    int failure;  // 0 none, 1 input, 2 driver, 3 export
};

// What each of the tool's messages means for the exit code.
constexpr MessageClass kMessageClasses[] = {
    {"This Freqlow value", 1},
    {"This Frqlow value", 1},
    {"This Frequp value", 1},
    {"Sorry the frequency is invalid", 1},
    {"Error:the freqUpper", 1},
    {"Enter an integer.", 1},
    {"don't support this interface", 2},
    {"ERROR: ", 2},
    {texts::kNoControl, 2},
    {"QuerySupported KSPROPERTY", 2},
    {"Get KSPROPERTY", 2},
    {"This card is not support Blindscan!", 2},
    {"CreateDVBSNetworkProvider Failed", 2},
    {"CreateTunerDevice Failed", 2},
    {texts::kPinQueryFailed, 2},
    {texts::kFilterQueryFailed, 2},
    {"Create file error!", 3},
    {"Load Config error!", 3},
    {"Save file error!", 3},
    {texts::kUnwritableFieldPrefix, 3},
    {texts::kUnwritableIniFieldPrefix, 3},
    {kPositionRefusalPrefix, 1},
    {kBandPlanRefusalPrefixes[0], 1},
    {kBandPlanRefusalPrefixes[1], 1},
    {kBandPlanRefusalPrefixes[2], 1},
    {kBandPlanRefusalPrefixes[3], 1},
};

}  // namespace

CliSession::CliSession(const CliOptions& options, CliStreams streams,
                       std::filesystem::path executable, const std::atomic<int>& interrupts,
                       std::chrono::steady_clock::time_point started)
    : m_options(options),
      m_streams(streams),
      m_executable(std::move(executable)),
      m_interrupts(interrupts) {
    // Read once, for the LNB, the sweep and the dialog alike, and written once at the close.
    if (options.config)
        m_config = std::make_unique<ProfileFileStore>(PathFromUtf8(*options.config), ReplacingProfileWriter());
    if (m_streams.errIsTerminal) {
        auto columns = m_streams.errColumns ? m_streams.errColumns : [] { return 0; };
        m_progress = std::make_unique<ProgressLine>(m_streams.err, std::move(columns));
    }
    if (options.virtualTime) {
        m_clock = std::make_unique<VirtualClock>();
    } else {
        m_clock = std::make_unique<RealClock>(started);
    }
}

CliSession::~CliSession() = default;

// The dish looks through the LNB that the scan's input describes: the settings first, the
// options over them, each LNB type bringing its own oscillators as its rule does.
Expected<sim::Dish> CliSession::BuildDish() const {
    const LnbFacts lnb = LnbOfRun(m_options, m_config.get());
    const int type = lnb.type;
    const int lof1 = lnb.lof1;
    const int lof2 = lnb.lof2;
    sim::Dish dish;
    dish.lnb = type == kLnbUniversal ? sim::Lnb{lof1, lof2} : sim::Lnb{lof1, lof1};
    if (!m_options.simSatellites) {
        dish.inputs[0] = sim::BuiltinSatellite();
        return dish;
    }
    auto satellite = sim::LoadSatelliteFile(*m_options.simSatellites, m_options.simPosition);
    if (!satellite) return Expected<sim::Dish>::Failure(satellite.Error());
    if (!m_options.simPosition) SayWhichSatellite(satellite.Value());
    dish.inputs[0] = std::move(satellite).Value();
    return dish;
}

sim::SimulatedTunerConfig CliSession::TunerConfig(sim::DriverFlavour flavour,
                                                  sim::RecordDialect dialect) const {
    sim::SimulatedTunerConfig config;
    config.flavour = flavour;
    config.dialect = dialect;
    config.dish = m_dish;
    if (m_options.simExact) config.error = sim::MeasurementError::None();
    if (m_options.simSweepSeconds) {
        const double seconds = *m_options.simSweepSeconds;
        config.sweepKHzPerSecond = seconds > 0 ? static_cast<std::int64_t>(1200000 / seconds) : 0;
    }
    if (m_options.simFailPoll) {
        config.faults.refuse.push_back({sim::CallKind::Get, std::nullopt, std::nullopt,
                                        *m_options.simFailPoll, E_Fail});
    }
    return config;
}

// A line of text on standard error that never shares its line with the progress bar.
void CliSession::SayOnTerminal(const std::string& text) {
    if (m_progress) return m_progress->Say(text);
    m_streams.err << (text + "\n") << std::flush;
}

void CliSession::OnMessage(const ShownMessage& message) {
    SayOnTerminal(message.text);
    if (IsRangeMessage(message.text)) {
        SayOnTerminal(RangeHint(LnbOfRun(m_options, m_config.get())));
        if (m_options.config) SayOnTerminal("(settings read from " + *m_options.config + ")");
    }
    for (const MessageClass& c : kMessageClasses) {
        if (message.text.rfind(c.prefix, 0) != 0) continue;
        const auto failure = static_cast<Failure>(c.failure);
        if (m_failure == Failure::None || failure < m_failure) m_failure = failure;
    }
}

void CliSession::Person(DialogLogic& dialog, HeadlessForm& form) {
    switch (dialog.TemplateId()) {
        case DeviceChoiceDialog::kTemplateId:
            return ChooseDevice(form);
        case MainDialog::kTemplateId:
            return DriveMain(static_cast<MainDialog&>(dialog), form);
        case NoticeDialog::kTemplateId:
            if (!ShowNotice(form)) return;
            [[fallthrough]];
        default:  // the notice and the about box: closed as soon as they let us
            if (form.IsEnabled(ids::kOk)) form.Click(ids::kOk);
    }
}

void CliSession::ChooseDevice(HeadlessForm& form) {
    if (m_options.device >= form.ListCount(ids::kList)) {
        m_streams.err << "No tuner device " << m_options.device << " (see --list-devices)."
                      << std::endl;
        m_failure = Failure::Input;
        return form.Click(ids::kCancel);
    }
    form.SetListSelection(ids::kList, m_options.device);
    form.Click(ids::kOk);
}

// In the order a person would (the LNB, its oscillators, the range, the rest), so each input
// rule judges what the options ask for. Naming the type the form shows changes nothing, and
// each value goes in whole: cut at a field's length limit, "10000" would scan as "1000".
void CliSession::Fill(HeadlessForm& form) {
    const CliOptions& o = m_options;
    const auto enter = [&form](int id, const std::optional<std::string>& text) {
        if (text && form.IsEnabled(id)) form.SetText(id, *text);
    };
    if (o.lnbType && *o.lnbType != form.GetComboSelection(ids::kLnbType))
        form.Choose(ids::kLnbType, *o.lnbType);
    enter(ids::kLof1, o.lof1);
    enter(ids::kLof2, o.lof2);
    enter(ids::kLofSwitch, o.lofSwitch);
    enter(ids::kFreqLower, o.lower);
    enter(ids::kFreqUpper, o.upper);
    if (o.pol) form.Choose(ids::kPol, *o.pol);
    if (o.band) form.Choose(ids::kBand, *o.band);
    if (o.diseqc) form.Choose(ids::kDiseqc, *o.diseqc);
    enter(ids::kSatName, o.satName);
    enter(ids::kPosition, o.position);
    if (o.format) form.Choose(ids::kOutFormat, *o.format);
    RefuseUnreadablePosition(form);
    RefuseUnupdatableList(form);
}

// The standard formats need a position they can convert; better told now than after the scan.
void CliSession::RefuseUnreadablePosition(HeadlessForm& form) {
    const int format = form.GetComboSelection(ids::kOutFormat);
    if (!m_options.output || (format != kFormatIniStandard && format != kFormatXmlStandard)) return;
    const std::string position = form.GetText(ids::kPosition);
    if (ParseOrbitalPosition(position)) return;
    OnMessage({PositionRefusalText(position), texts::kAppTitle, MessageIcon::None});
}

// A list that the export would refuse is told before the scan too. A copy that a killed run
// left may still put the list back at the export, so a list with one waits for it.
void CliSession::RefuseUnupdatableList(HeadlessForm& form) {
    if (!m_options.output || form.GetComboSelection(ids::kOutFormat) != kFormatXmlStandard) return;
    const auto output = PathFromUtf8(*m_options.output);
    if (LeftBackupOf(output)) return;
    const ExistingFile existing = ReadExistingFile(output);
    if (existing.kind != ExistingKind::Refused) return;
    OnMessage({FileErrorText(texts::kSaveFileError, output, existing.reason), texts::kAppTitle, MessageIcon::None});
}

void CliSession::DriveMain(MainDialog& dialog, HeadlessForm& form) {
    switch (m_phase) {
        case Phase::Fill:
            if (m_interrupts > 0) {  // interrupted before the scan began: nothing to start
                m_stopped = true;
                m_phase = Phase::Done;
                return form.EndDialog(kResultCancel);
            }
            Fill(form);
            if (m_failure != Failure::None) {
                m_phase = Phase::Done;
                return form.EndDialog(kResultCancel);  // rejected input is not saved
            }
            SaySimulated();
            for (const std::string& line : UnreachedByChosenHalf(form)) SayOnTerminal(line);
            m_startMs = m_clock->NowMs();
            form.Click(ids::kStart);
            // As Start planned them: "ALL" over a range one band half does not reach is one.
            m_passes = dialog.State().m_passesPlanned;
            m_phase = Phase::Scanning;
            // A Start that refused wakes nothing: the run ends now, not at a wake-up that a
            // real clock never brings.
            if (dialog.State().m_scanning) return;
            [[fallthrough]];
        case Phase::Scanning:
            Watch(dialog, form);
            // Straight on once the scan is over: nothing else wakes the loop, and each wait
            // for a wake-up would add to the scan's time.
            if (m_phase != Phase::Export) return;
            [[fallthrough]];
        case Phase::Export:
            Export(dialog, form);
            WriteMap(dialog, form);
            m_phase = Phase::Close;
            [[fallthrough]];
        case Phase::Close:
            m_phase = Phase::Done;
            return form.Close();
        case Phase::Done:
            return;
    }
}

void CliSession::Watch(MainDialog& dialog, HeadlessForm& form) {
    PrintNewRows(form);
    ShowProgress(form);
    if (m_interrupts > 0 && !m_stopSent && form.IsEnabled(ids::kStop)) {
        m_stopSent = true;
        m_stopped = true;
        form.Click(ids::kStop);
    }
    if (dialog.State().m_scanning) return;
    if (m_failure == Failure::Input) {
        m_phase = Phase::Done;
        return form.EndDialog(kResultCancel);
    }
    m_scanFacts = Facts(form);
    if (m_progress) m_progress->Finish(m_scanFacts);
    m_phase = Phase::Export;
}

void CliSession::Export(MainDialog& dialog, HeadlessForm& form) {
    if (!m_options.output) return;
    if (!form.IsEnabled(ids::kOutput)) {
        SayOnTerminal("Nothing to export: no carrier was found; " + *m_options.output + " was not written.");
        m_saidNothingExported = true;
        if (m_failure == Failure::None) m_failure = Failure::Export;
        return;
    }
    form.QueueSaveAnswer(*m_options.output);
    form.Click(ids::kOutput);
    if (dialog.State().m_exportReport.empty()) return;
    m_exported = true;
    SayOnTerminal(dialog.State().m_exportReport);
}

// Said before Start, so that invented carriers are never taken for a real dish's.
void CliSession::SaySimulated() {
    if (!m_process || !m_process->selectedDeviceOrigin.simulated) return;
    if (!m_dish.inputs[0]) return;
    const std::string file = m_options.simSatellites.value_or("");
    SayOnTerminal("Scanning " + simplatform::SimulatedDishText(*m_dish.inputs[0], file,
                                                               RealDeviceListed(m_process->listedDevices)));
}

// The last line of a run that was stopped or wrote nothing of what it was asked to export.
void CliSession::SayWhatWasLeft() {
    RunEnding ending;
    ending.stop = !m_stopped ? RunEnding::Stop::None
                  : m_stopSent ? RunEnding::Stop::DuringScan : RunEnding::Stop::BeforeScan;
    ending.carriers = m_scanFacts.carriers;
    ending.output = m_options.output;
    ending.exported = m_exported;
    ending.toldNothingToExport = m_saidNothingExported;
    const std::string text = RunEndingText(ending);
    if (!text.empty()) SayOnTerminal(text);
}

std::string CliSession::EndAtOnceText() const { return cli::EndAtOnceText(m_options.output, m_exported); }

// Said when the simulated dish takes the first satellite of a file that holds several.
void CliSession::SayWhichSatellite(const sim::Satellite& satellite) const {
    std::string bytes;
    if (!ReadTemplateBytes(PathFromUtf8(*m_options.simSatellites), bytes)) return;
    const auto others = OtherSatellites(bytes, satellite.position);
    if (!others || *others == 0) return;
    m_streams.err << "Simulating " << satellite.name << " at " << PositionLabel(satellite.position)
                  << ", the first of " << (*others + 1) << " satellites in " << *m_options.simSatellites
                  << " (--sim-position chooses another)." << std::endl;
}

// What can be told before the scan: the files the run would write (see RunFilesRefusal), an
// oscillator no LNB has. Nothing when all is well. The files come first: the oscillators may
// be read from the settings file, which must not be opened before it is known to be one.
std::optional<int> CliSession::Refusal() {
    if (const auto refusal = RunFilesRefusal(m_options)) {
        m_streams.err << refusal->message << std::endl;
        return refusal->exitCode;
    }
    if (m_options.config) {
        if (const auto problem = m_config->Problem()) {
            m_streams.err << *m_options.config << " " << *problem << ": it was neither read nor changed." << std::endl;
            return kExitInput;
        }
    }
    if (const auto problem = OscillatorProblem(m_options, LnbOfRun(m_options, m_config.get()))) {
        m_streams.err << *problem << std::endl;
        return kExitInput;
    }
    return std::nullopt;
}

// The map of what the list holds, also after a stop: the picture of what was found.
void CliSession::WriteMap(MainDialog& dialog, HeadlessForm& form) {
    if (!m_options.map) return;
    const auto input = map::MapInputOfForm(form, dialog.State().m_swept.Spans());
    const auto scene = map::LayoutCarrierMap(map::BuildCarrierMap(input),
                                             map::kSvgWidth, map::kSvgHeight);
    const std::string text = map::MapSvgText(scene);
    const bool written = ReplaceFileWith(PathFromUtf8(*m_options.map), [&](std::ostream& out) {
        out << text;
        return static_cast<bool>(out);
    });
    if (written) return;
    // The failed step's own reason where the replace gave one.
    const std::string refusal = MapRefusalText(*m_options.map);
    const std::string& why = LastReplaceFailure();
    SayOnTerminal(why.empty() ? FailedWriteText(refusal.c_str(), PathFromUtf8(*m_options.map))
                              : refusal + "\n" + why);
    if (m_failure == Failure::None) m_failure = Failure::Export;
}

void CliSession::PrintNewRows(HeadlessForm& form) {
    if (m_options.quiet || m_rowsLost) return;
    // This runs at every wake-up of the loop. Rows are only added while a scan runs (its Start
    // cleared the list first), so an unchanged count means nothing new to print, and the list
    // need not be copied again.
    const int count = form.ListCount(ids::kList);
    if (count == m_rowsSeen) return;
    m_rowsSeen = count;
    for (const auto& row : form.ListRows(ids::kList)) {
        // A row is one carrier; two carriers may share a frequency text and polarisation.
        std::string key;
        for (const auto& cell : row) key += cell + '\t';
        if (row.empty() || !m_printed.insert(key).second)
            continue;
        char line[160];
        std::snprintf(line, sizeof line, "%-6s %-6s %-2s %s", row[0].c_str(),
                      row.size() > 1 ? row[1].c_str() : "", row.size() > 2 ? row[2].c_str() : "",
                      row.size() > 3 ? row[3].c_str() : "");
        PrintRow(line);
    }
}

// Without --output the rows are the scan's only result: a standard output that cannot take
// them (a full disk) is an export failure. A reader that went away (`| head`) wanted no more.
void CliSession::PrintRow(const char* line) {
    if (m_rowsLost) return;
    if (m_progress) m_progress->Clear();  // standard output may be the same terminal
    errno = 0;
    m_streams.out << line << std::endl;
    if (m_streams.out) return;
    const int error = errno;
    m_rowsLost = true;
    if (error == EPIPE) return;
    SayOnTerminal(std::string("The carrier rows cannot be written to standard output: ") +
                  (error != 0 ? std::strerror(error) : "a write error") + ".");
    if (m_failure == Failure::None) m_failure = Failure::Export;
}

ProgressFacts CliSession::Facts(HeadlessForm& form) const {
    ProgressFacts facts;
    facts.status = form.GetText(ids::kStatus);
    facts.pass = m_pass;
    facts.passes = m_passes;
    facts.passName = m_passName;
    facts.atMHz = m_atMHz;
    facts.carriers = form.ListCount(ids::kList);  // Start cleared the list
    facts.elapsedSeconds = (m_clock->NowMs() - m_startMs) / 1000;
    return facts;
}

// A pass begins when the status text names it: the line's pass then always belongs to the
// status text beside it, also in the pause between two passes.
void CliSession::CountPasses(HeadlessForm& form) {
    const std::string status = form.GetText(ids::kStatus);
    if (status == m_passStatus) return;
    for (int band = 0; band < 2; ++band) {
        for (int pol = 0; pol < 2; ++pol) {
            if (status != PassStatusText(band, pol)) continue;
            m_passStatus = status;
            if (m_pass < m_passes) ++m_pass;
            const bool universal = form.GetComboSelection(ids::kLnbType) == kLnbUniversal;
            m_passName = (universal ? std::string(band == 0 ? "Low " : "High ") : "") +
                         PolarisationText(pol);
            m_earlierRows.clear();
            for (const auto& row : form.ListRows(ids::kList))
                if (!row.empty()) m_earlierRows.insert(row[0]);
            m_atMHz.reset();
        }
    }
}

// How far the sweep has got: the highest carrier that this pass has added to the list.
void CliSession::FollowSweep(HeadlessForm& form) {
    const int count = form.ListCount(ids::kList);
    if (count == m_sweepRowsSeen) return;
    m_sweepRowsSeen = count;
    for (const auto& row : form.ListRows(ids::kList)) {
        if (row.empty() || m_earlierRows.count(row[0]) != 0) continue;
        const std::int64_t mhz = LeadingIntOrZero(row[0]);
        if (mhz > 0 && (!m_atMHz || mhz > *m_atMHz)) m_atMHz = mhz;
    }
}

void CliSession::ShowProgress(HeadlessForm& form) {
    if (!m_progress) return;
    CountPasses(form);
    FollowSweep(form);
    m_progress->Draw(Facts(form));
}

// The return to normal status, step by step as its notice shows it, ended by its last text.
// False until the notice may be closed: on a terminal, not before that text has been shown.
bool CliSession::ShowNotice(HeadlessForm& form) {
    if (!m_progress || m_noticeEnded) return true;
    ProgressFacts facts;
    facts.status = form.GetText(ids::kNoticeText);
    facts.percent = form.Progress(ids::kProgress);
    facts.carriers = m_scanFacts.carriers;  // the notice has no list of its own
    facts.elapsedSeconds = (m_clock->NowMs() - m_startMs) / 1000;
    m_noticeEnded = form.IsEnabled(ids::kOk) && facts.status == NoticeDialog::kDoneText;
    if (!m_noticeEnded) {
        m_progress->Draw(facts);
        return false;
    }
    m_progress->Finish(facts);
    return true;
}

void CliSession::Wake() {
    const std::lock_guard lock(m_loopMutex);
    if (m_loop) m_loop->Wake();
}

void CliSession::SetLoop(HeadlessLoop* loop) {
    const std::lock_guard lock(m_loopMutex);
    m_loop = loop;
}

// A run that a signal stopped ends as interrupted, whatever it exported; one that had ended its
// scan before the signal came (during the return to normal) ends as it would have anyway.
int CliSession::ExitCode() const {
    if (m_failure == Failure::Input) return kExitInput;
    if (m_failure == Failure::Driver) return kExitDriver;
    if (m_stopped) return kExitInterrupted;
    return m_failure == Failure::Export ? kExitExport : kExitOk;
}

int CliSession::Run() {
    const int code = RunDialogs();
    SayWhatWasLeft();
    return code;
}

int CliSession::RunDialogs() {
    if (!m_options.listDevices) {
        if (const auto refused = Refusal()) return *refused;
    }
    auto dish = BuildDish();
    if (!dish) {
        m_streams.err << dish.Error() << std::endl;
        return kExitInput;
    }
    m_dish = std::move(dish).Value();
    AppPaths paths = ResolveAppPaths(m_executable);
    if (m_options.config) paths.configFile = *m_options.config;
    // The kernel's frontends, then the simulated machine, for trying the tool without a card.
    linuxdvb::LinuxDvbPlatform frontends(
        linuxdvb::RealSystemCalls(), *m_clock, linuxdvb::DvbRoot(),
        m_config ? linuxdvb::ReadSweepSettings(*m_config) : linuxdvb::ReadSweepSettings(paths.configFile));
    simplatform::SimulatedPlatform simulated(
        simplatform::DefaultMachineConfig([this](sim::DriverFlavour flavour, sim::RecordDialect dialect) {
            return std::make_shared<sim::SimulatedTuner>(*m_clock, TunerConfig(flavour, dialect));
        }));
    CombinedPlatform platform(frontends, simulated);
    if (const auto kind = NotARegularFile(paths.logFile)) {
        SayOnTerminal("The diagnostic log is not written:\n" + Utf8FromPath(paths.logFile) +
                      ": " + *kind);
    }
    DiagnosticLog log(paths.logFile, *m_clock);
    ProcessState process;
    GraphState graph;
    TunerContext tuner{platform, log, process, graph, nullptr};
    if (m_options.listDevices) return ListDevices(m_streams.out, m_streams.err, tuner);
    m_process = &process;
    HeadlessLoop loop(*m_clock);
    loop.HostClockTimers();  // the dialogs' timers: nothing else of ours sets one
    SetLoop(&loop);
    HeadlessModalHost host(loop);
    host.SetOnShown([this](DialogLogic& dialog, HeadlessForm& form) {
        if (dialog.TemplateId() == NoticeDialog::kTemplateId && !m_progress) {
            SayOnTerminal(form.GetText(ids::kNoticeText));  // why we wait
        }
        for (const auto& message : form.Messages())
            OnMessage(message);  // from initialisation
        form.SetMessageHandler([this](const ShownMessage& m) { OnMessage(m); });
    });
    host.SetPerson([this](DialogLogic& dialog, HeadlessForm& form) { Person(dialog, form); });
    Application app(AppDeps{*m_clock, host, tuner, paths, m_options.config.has_value(), m_config.get()});
    app.InitInstance();
    SetLoop(nullptr);
    m_process = nullptr;
    if (m_progress) m_progress->Clear();  // a line left by a scan that never ended as one
    return ExitCode();
}

}  // namespace veltra::cli
