// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include <QLoggingCategory>

#include "app/Application.h"
#include "core/AppPaths.h"
#include "gui-qt/QtModalHost.h"
#include "gui-qt/UiThread.h"
#include "settings/DiagnosticLog.h"
#include "tuner/CombinedPlatform.h"
#include "tuner/GraphState.h"
#include "tuner/TunerContext.h"
#include "tuner/sim/Satellite.h"
#include "tuner/simplatform/DefaultMachine.h"
#include "tuner/simplatform/SimulatedDishText.h"
#include "tuner/simplatform/SimulatedPlatform.h"
#include "tuner/linuxdvb/LinuxDvbPlatform.h"
#include "tuner/linuxdvb/SweepSettingsFile.h"
#include "ui/Settings.h"

namespace veltra::qt {

// What the desktop program runs on, put together once: the kernel's DVB frontends, then the
// tuners of the simulated demo machine, which the device list marks as such.
struct DesktopSession {
    DesktopSession(TimeDriver& time, AppPaths pathsIn, Prompts& prompts,
                   linuxdvb::SystemCalls& calls = linuxdvb::RealSystemCalls(),
                   const std::filesystem::path& dvbRoot = linuxdvb::DvbRoot())
        : clock(time.DrivenClock()),
          paths(std::move(pathsIn)),
          settings(paths.configFile, ReplacingProfileWriter()),
          frontends(calls, clock, dvbRoot, linuxdvb::ReadSweepSettings(settings)),
          simulated(simplatform::DefaultMachineConfig(clock)),
          platform(frontends, simulated),
          log(paths.logFile, clock),
          tuner{platform, log, process, graph, [](const std::string& text) { DebugOutput(text); }},
          ui(time),
          host(ui, prompts,
               ViewOptions{QStringLiteral("  (simulated)"), {},
                           [this](int position) { return ListedAsSimulated(position); },
                           [this] { return SimulationNote(); }}) {
        std::error_code ignored;  // settings are simply not kept when the folder cannot be made
        std::filesystem::create_directories(paths.configFile.parent_path(), ignored);
    }

    AppDeps Deps() { return AppDeps{clock, host, tuner, paths, true, &settings}; }

    // Beside the status text of a window on a simulated device: its carriers are invented.
    std::string SimulationNote() const {
        if (!process.selectedDeviceOrigin.simulated) return "";
        std::string text =
            simplatform::SimulatedDishText(sim::BuiltinSatellite(), "", RealDeviceListed(process.listedDevices));
        text[0] = 'T';  // "The simulated dish ..."
        return text;
    }

    // The device list marks what the selection dialog listed as simulated.
    bool ListedAsSimulated(int position) const {
        const auto& listed = process.listedDevices;
        return position >= 0 && static_cast<std::size_t>(position) < listed.size() &&
               listed[static_cast<std::size_t>(position)].simulated;
    }

    // A debugger's output on Windows; here a logging category, off unless asked for
    // (QT_LOGGING_RULES="veltra.debug=true").
    static void DebugOutput(const std::string& text) {
        static const QLoggingCategory category("veltra.debug", QtWarningMsg);
        qCDebug(category, "%s", text.c_str());
    }

    Clock& clock;
    AppPaths paths;
    ProfileFileStore settings;  // read once, for the sweep and the window alike
    linuxdvb::LinuxDvbPlatform frontends;
    simplatform::SimulatedPlatform simulated;
    CombinedPlatform platform;  // the frontends, then the simulated machine
    DiagnosticLog log;
    ProcessState process;
    GraphState graph;
    TunerContext tuner;
    UiThread ui;
    QtModalHost host;
};

}  // namespace veltra::qt
