// SPDX-License-Identifier: MIT
#include "cli/CliSession.h"

#include "cli/DeviceListing.h"
#include "cli/InputHints.h"
#include "cli/RunEnding.h"
#include "cli/RunFiles.h"

#include <cstdio>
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
#include "map/MapInput.h"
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

// A message the command line tells itself, as the dialogs' message box would show it.
ShownMessage Shown(const Message& message) {
    return {message.text, texts::kAppTitle, MessageIcon::None, message.kind, message.source};
}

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
        auto clock = std::make_unique<VirtualClock>();
        m_time = clock.get();
        m_clock = std::move(clock);
    } else {
        auto clock = std::make_unique<RealClock>(started);
        m_time = clock.get();
        m_clock = std::move(clock);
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
    if (IsRangeMessage(message.source)) {
        SayOnTerminal(RangeHint(LnbOfRun(m_options, m_config.get())));
        if (m_options.config) SayOnTerminal("(settings read from " + *m_options.config + ")");
    }
    m_failures.Note(message.kind);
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
    const std::size_t listed = m_process ? m_process->listedDevices.size() : 0;
    if (static_cast<std::size_t>(m_options.device) >= listed) {
        m_streams.err << "No tuner device " << m_options.device << " (see --list-devices)."
                      << std::endl;
        m_failures.Note(FailureKind::Input);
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
    OnMessage(Shown({texts::kPositionRefused, PositionRefusalText(position)}));
}

// A list that the export would refuse is told before the scan too. A copy that a killed run
// left may still put the list back at the export, so a list with one waits for it.
void CliSession::RefuseUnupdatableList(HeadlessForm& form) {
    if (!m_options.output || form.GetComboSelection(ids::kOutFormat) != kFormatXmlStandard) return;
    const auto output = PathFromUtf8(*m_options.output);
    if (LeftBackupOf(output)) return;
    const ExistingFile existing = ReadExistingFile(output);
    if (existing.kind != ExistingKind::Refused) return;
    OnMessage(Shown({texts::kSaveFileError, FileErrorText(texts::kSaveFileError.text, output, existing.reason)}));
}

void CliSession::DriveMain(MainDialog& dialog, HeadlessForm& form) {
    switch (m_phase) {
        case Phase::Fill:
            if (!m_follower) {
                m_follower = std::make_unique<ScanFollower>(dialog.State().m_carriers, m_streams.out,
                                                            m_progress.get(), m_options.quiet);
            }
            if (m_interrupts > 0) {  // interrupted before the scan began: nothing to start
                m_stopped = true;
                m_phase = Phase::Done;
                return form.EndDialog(kResultCancel);
            }
            Fill(form);
            if (m_failures.Any()) {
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
    PrintNewRows();
    ShowProgress(form);
    if (m_interrupts > 0 && !m_stopSent && form.IsEnabled(ids::kStop)) {
        m_stopSent = true;
        m_stopped = true;
        form.Click(ids::kStop);
    }
    if (dialog.State().m_scanning) return;
    if (m_failures.Has(FailureKind::Input)) {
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
        m_failures.Note(FailureKind::File);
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
        return ExitCodeOf(refusal->kind);
    }
    if (m_options.config) {
        if (const auto problem = m_config->Problem()) {
            m_streams.err << *m_options.config << " " << *problem << ": it was neither read nor changed." << std::endl;
            return ExitCodeOf(FailureKind::Input);
        }
    }
    if (const auto problem = OscillatorProblem(m_options, LnbOfRun(m_options, m_config.get()))) {
        m_streams.err << *problem << std::endl;
        return ExitCodeOf(FailureKind::Input);
    }
    return std::nullopt;
}

// The map of the listed carriers, also after a stop: the picture of what was found.
void CliSession::WriteMap(MainDialog& dialog, HeadlessForm& form) {
    if (!m_options.map) return;
    const auto input = map::MapInputOf(form, dialog.State());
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
    m_failures.Note(FailureKind::File);
}

// The rows and the status line follow the scan's carriers: rows are printed at the loop's
// wake-ups, so that they stand where the dialog's other output has left off.
void CliSession::PrintNewRows() {
    if (!m_follower) return;
    const auto problem = m_follower->PrintNewRows();
    if (!problem) return;
    SayOnTerminal(*problem);
    m_failures.Note(FailureKind::File);
}

ProgressFacts CliSession::Facts(HeadlessForm& form) const {
    ProgressFacts facts = m_follower ? m_follower->Facts(m_passes) : ProgressFacts{};
    facts.status = form.GetText(ids::kStatus);
    facts.elapsedSeconds = (m_clock->NowMs() - m_startMs) / 1000;
    return facts;
}

// Drawn while a pass runs: the status text then names the pass the line shows beside it. In the
// pause between two passes the dialog names the next pass before it has begun, and the line waits.
void CliSession::ShowProgress(HeadlessForm& form) {
    if (!m_progress || !m_follower || !m_follower->PassRunning()) return;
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
    FailureTally failures = m_failures;
    if (m_stopped) failures.Note(FailureKind::Stopped);
    return failures.ExitCode();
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
    HeadlessLoop loop(*m_time);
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
    host.SetOnEnded([this](DialogLogic& dialog) {
        if (dialog.TemplateId() == MainDialog::kTemplateId) m_follower.reset();  // its carriers go
    });
    Application app(AppDeps{*m_clock, host, tuner, paths, m_options.config.has_value(), m_config.get()});
    app.InitInstance();
    SetLoop(nullptr);
    m_process = nullptr;
    if (m_progress) m_progress->Clear();  // a line left by a scan that never ended as one
    return ExitCode();
}

}  // namespace veltra::cli
