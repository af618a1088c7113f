// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "core/ProcessState.h"
#include "settings/DiagnosticLog.h"
#include "tuner/GraphState.h"
#include "tuner/TunerPlatform.h"

namespace veltra {

// Where failures of the device enumeration itself are reported (a debugger's output window on
// Windows); one text per call.
using DebugOutput = std::function<void(const std::string&)>;

// What the device and graph steps work with: the platform behind its interfaces, the log, the
// process-wide values and the graph's references.
struct TunerContext {
    TunerPlatform& platform;
    DiagnosticLog& log;
    ProcessState& process;
    GraphState& graph;
    DebugOutput debugOutput;  // may be empty

    void Debug(const std::string& text) const {
        if (debugOutput) debugOutput(text);
    }
};

}  // namespace veltra
