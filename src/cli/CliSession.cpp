#include "cli/CliSession.h"

#include <cstdio>
#include <ostream>

#include "app/Application.h"
#include "core/ControlIds.h"
#include "core/RealClock.h"
#include "core/VirtualClock.h"
#include "core/Utf8Path.h"
#include "export/ExportTexts.h"
#include "export/FileReplace.h"
#include "export/OutputCommand.h"
#include "export/OrbitalPosition.h"
#include "map/MapInputOfForm.h"
#include "map/MapSvg.h"
#include "scan/FormExchange.h"
#include "scan/Lnb.h"
#include "scan/ScanTexts.h"
#include "settings/ProfileFile.h"
#include "tuner/DeviceChoiceDialog.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/simplatform/DefaultMachine.h"
#include "tuner/simplatform/SimulatedPlatform.h"
#include "ui/MainDialog.h"
#include "ui/NoticeDialog.h"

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
    {kPositionRefusalPrefix, 1},
};

int Clamp(int index) { return index < 0 || index > 2 ? 0 : index; }

}  // namespace

CliSession::CliSession(const CliOptions& options, CliStreams streams,
                       std::filesystem::path executable, const std::atomic<int>& interrupts,
                       std::chrono::steady_clock::time_point started)
    : m_options(options),
      m_streams(streams),
      m_executable(std::move(executable)),
      m_interrupts(interrupts) {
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
    int type = 0;
    int lof1 = 9750;
    int lof2 = 10600;
    if (m_options.config && !ReadProfileValue(*m_options.config, "Config", "Freqlower").empty()) {
        type = Clamp(LeadingIntOrZero(ReadProfileValue(*m_options.config, "Config", "LNBType")));
        lof1 = LeadingIntOrZero(ReadProfileValue(*m_options.config, "Config", "LOF1"));
        lof2 = LeadingIntOrZero(ReadProfileValue(*m_options.config, "Config", "LOF2"));
    }
    if (m_options.lnbType) {
        type = *m_options.lnbType;
        const auto oscillators = DefaultOscillators(type);
        lof1 = oscillators->lof1;
        if (oscillators->lof2) lof2 = *oscillators->lof2;
    }
    if (m_options.lof1) lof1 = LeadingIntOrZero(*m_options.lof1);
    if (m_options.lof2) lof2 = LeadingIntOrZero(*m_options.lof2);
    sim::Dish dish;
    dish.lnb = type == kLnbUniversal ? sim::Lnb{lof1, lof2} : sim::Lnb{lof1, lof1};
    if (!m_options.simSatellites) {
        dish.inputs[0] = sim::BuiltinSatellite();
        return dish;
    }
    auto satellite = sim::LoadSatelliteFile(*m_options.simSatellites, m_options.simPosition);
    if (!satellite) return Expected<sim::Dish>::Failure(satellite.Error());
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
    if (m_progress) m_progress->Clear();
    m_streams.err << text << std::endl;
}

void CliSession::OnMessage(const ShownMessage& message) {
    SayOnTerminal(message.text);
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

// In the order a person would: the LNB first, its oscillators, then the range, then the rest,
// so each input rule judges what the options ask for.
void CliSession::Fill(HeadlessForm& form) {
    const CliOptions& o = m_options;
    if (o.lnbType) form.Choose(ids::kLnbType, *o.lnbType);
    if (o.lof1) form.Type(ids::kLof1, *o.lof1);
    if (o.lof2) form.Type(ids::kLof2, *o.lof2);
    if (o.lofSwitch) form.Type(ids::kLofSwitch, *o.lofSwitch);
    if (o.lower) form.Type(ids::kFreqLower, *o.lower);
    if (o.upper) form.Type(ids::kFreqUpper, *o.upper);
    if (o.pol) form.Choose(ids::kPol, *o.pol);
    if (o.band) form.Choose(ids::kBand, *o.band);
    if (o.diseqc) form.Choose(ids::kDiseqc, *o.diseqc);
    if (o.satName) form.Type(ids::kSatName, *o.satName);
    if (o.position) form.Type(ids::kPosition, *o.position);
    if (o.format) form.Choose(ids::kOutFormat, *o.format);
    RefuseUnreadablePosition(form);
}

// The standard formats need a position they can convert; better told now than after the scan.
void CliSession::RefuseUnreadablePosition(HeadlessForm& form) {
    const int format = form.GetComboSelection(ids::kOutFormat);
    if (!m_options.output || (format != kFormatIniStandard && format != kFormatXmlStandard)) return;
    const std::string position = form.GetText(ids::kPosition);
    if (ParseOrbitalPosition(position)) return;
    OnMessage({PositionRefusalText(position), texts::kAppTitle, MessageIcon::None});
}

void CliSession::DriveMain(MainDialog& dialog, HeadlessForm& form) {
    switch (m_phase) {
        case Phase::Fill:
            if (m_interrupts > 0) {  // interrupted before the scan began: nothing to start
                m_phase = Phase::Done;
                return form.EndDialog(kResultCancel);
            }
            Fill(form);
            if (m_failure != Failure::None) {
                m_phase = Phase::Done;
                return form.EndDialog(kResultCancel);  // rejected input is not saved
            }
            m_passes = (form.GetComboSelection(ids::kPol) == 2 ? 2 : 1) *
                       (form.GetComboSelection(ids::kBand) == 2 ? 2 : 1);
            m_startMs = m_clock->NowMs();
            form.Click(ids::kStart);
            m_phase = Phase::Scanning;
            return;
        case Phase::Scanning:
            Watch(dialog, form);
            // Straight on once the scan is over: nothing else wakes the loop, and each wait
            // for a wake-up would add to the scan's time.
            if (m_phase != Phase::Export) return;
            [[fallthrough]];
        case Phase::Export:
            Export(form);
            WriteMap(form);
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
    ShowProgress(dialog, form);
    if (m_interrupts > 0 && !m_stopSent && form.IsEnabled(ids::kStop)) {
        m_stopSent = true;
        form.Click(ids::kStop);
    }
    if (dialog.State().m_scanning) return;
    if (m_failure == Failure::Input) {
        m_phase = Phase::Done;
        return form.EndDialog(kResultCancel);
    }
    if (m_progress) m_progress->Finish(Facts(form));
    m_phase = Phase::Export;
}

void CliSession::Export(HeadlessForm& form) {
    if (!m_options.output) return;
    if (!form.IsEnabled(ids::kOutput)) {
        SayOnTerminal("Nothing to export: no carrier was found.");
        if (m_failure == Failure::None) m_failure = Failure::Export;
        return;
    }
    form.QueueSaveAnswer(*m_options.output);
    form.Click(ids::kOutput);
}

// The map of what the list holds, also after a stop: the picture of what was found.
void CliSession::WriteMap(HeadlessForm& form) {
    if (!m_options.map) return;
    const auto scene = map::LayoutCarrierMap(map::BuildCarrierMap(map::MapInputOfForm(form)),
                                             map::kSvgWidth, map::kSvgHeight);
    const std::string text = map::MapSvgText(scene);
    const bool written = ReplaceFileWith(PathFromUtf8(*m_options.map), [&](std::ostream& out) {
        out << text;
        return static_cast<bool>(out);
    });
    if (written) return;
    SayOnTerminal("Cannot write the map to \"" + *m_options.map + "\".");
    if (m_failure == Failure::None) m_failure = Failure::Export;
}

void CliSession::PrintNewRows(HeadlessForm& form) {
    if (m_options.quiet) return;
    // This runs at every wake-up of the loop. Rows are only added while a scan runs (its Start
    // cleared the list first), so an unchanged count means nothing new to print, and the list
    // need not be copied again.
    const int count = form.ListCount(ids::kList);
    if (count == m_rowsSeen) return;
    m_rowsSeen = count;
    for (const auto& row : form.ListRows(ids::kList)) {
        if (row.empty() || !m_printed.insert(row[0]).second) continue;
        char line[160];
        std::snprintf(line, sizeof line, "%-6s %-6s %-2s %s", row[0].c_str(),
                      row.size() > 1 ? row[1].c_str() : "", row.size() > 2 ? row[2].c_str() : "",
                      row.size() > 3 ? row[3].c_str() : "");
        if (m_progress) m_progress->Clear();  // standard output may be the same terminal
        m_streams.out << line << std::endl;
    }
}

ProgressFacts CliSession::Facts(HeadlessForm& form) const {
    ProgressFacts facts;
    facts.status = form.GetText(ids::kStatus);
    facts.percent = form.Progress(ids::kProgress);
    facts.pass = m_pass;
    facts.passes = m_passes;
    facts.carriers = form.ListCount(ids::kList);  // Start cleared the list
    facts.elapsedSeconds = (m_clock->NowMs() - m_startMs) / 1000;
    return facts;
}

// Each pass of a scan looks at its own polarisation and band half.
void CliSession::CountPasses(MainDialog& dialog) {
    if (!dialog.State().m_scanning) return;
    const int key = dialog.State().m_pol * 2 + dialog.State().m_band;
    if (key == m_lastPassKey) return;
    m_lastPassKey = key;
    if (m_pass < m_passes) ++m_pass;
}

void CliSession::ShowProgress(MainDialog& dialog, HeadlessForm& form) {
    if (!m_progress) return;
    CountPasses(dialog);
    m_progress->Draw(Facts(form));
}

void CliSession::Wake() {
    const std::lock_guard lock(m_loopMutex);
    if (m_loop) m_loop->Wake();
}

void CliSession::SetLoop(HeadlessLoop* loop) {
    const std::lock_guard lock(m_loopMutex);
    m_loop = loop;
}

int CliSession::ExitCode() const {
    switch (m_failure) {
        case Failure::Input: return kExitInput;
        case Failure::Driver: return kExitDriver;
        case Failure::Export: return kExitExport;
        case Failure::None: break;
    }
    return m_interrupts > 0 ? kExitInterrupted : kExitOk;
}

int CliSession::Run() {
    auto dish = BuildDish();
    if (!dish) {
        m_streams.err << dish.Error() << std::endl;
        return kExitInput;
    }
    m_dish = std::move(dish).Value();
    simplatform::SimulatedPlatform platform(simplatform::DefaultMachineConfig(
        [this](sim::DriverFlavour flavour, sim::RecordDialect dialect) {
            return std::make_shared<sim::SimulatedTuner>(*m_clock, TunerConfig(flavour, dialect));
        }));
    AppPaths paths = ResolveAppPaths(m_executable);
    if (m_options.config) paths.configFile = *m_options.config;
    DiagnosticLog log(paths.logFile, *m_clock);
    ProcessState process;
    GraphState graph;
    TunerContext tuner{platform, log, process, graph, nullptr};
    if (m_options.listDevices) {
        DeviceList list;
        DeviceGetList(tuner, list);
        for (int i = 0; i < list.count; ++i) {
            m_streams.out << i << '\t' << list.names[static_cast<std::size_t>(i)] << '\n';
        }
        return kExitOk;
    }
    HeadlessLoop loop(*m_clock);
    loop.HostClockTimers();  // the dialogs' timers: nothing else of ours sets one
    SetLoop(&loop);
    HeadlessModalHost host(loop);
    host.SetOnShown([this](DialogLogic& dialog, HeadlessForm& form) {
        if (dialog.TemplateId() == NoticeDialog::kTemplateId) {
            SayOnTerminal(form.GetText(ids::kNoticeText));  // why we wait
        }
        for (const auto& message : form.Messages())
            OnMessage(message);  // from initialisation
        form.SetMessageHandler([this](const ShownMessage& m) { OnMessage(m); });
    });
    host.SetPerson([this](DialogLogic& dialog, HeadlessForm& form) { Person(dialog, form); });
    Application app(AppDeps{*m_clock, host, tuner, paths, m_options.config.has_value()});
    app.InitInstance();
    SetLoop(nullptr);
    if (m_progress) m_progress->Clear();  // a line left by a scan that never ended as one
    return ExitCode();
}

}  // namespace veltra::cli
