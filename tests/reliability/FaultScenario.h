// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tuner/sim/SimulatedTuner.h"

namespace veltra::test {

class MainDialogRig;

// The simulated driver of the rig's first device, the USB tuner of the combined group.
sim::SimulatedTuner& TunerOf(MainDialogRig& rig);

// Where a scripted fault is armed: during the scan (Start to the end of the Stop), or during
// the close (return to normal and the window's teardown).
enum class FaultPhase { Scan, Close };

// What a person sees of one run of the four-pass scenario.
struct ScenarioRun {
    std::vector<sim::CallRecord> scanCalls;   // from Start until the scan is over
    std::vector<sim::CallRecord> closeCalls;  // from the close until the window is gone
    std::vector<std::string> scanMessages;
    std::vector<std::string> closeMessages;
    std::string iniLines;  // after the scan
    std::string iniCount;
    std::vector<std::string> rescanMessages;  // a second, fault-free scan
    std::string rescanCount;
    bool closed = false;
};

// The four-pass scan with DiSEqC on the simulated USB tuner of the combined group, as a person
// runs it: Start with Pol and Band "ALL" and "Diseqc A"; Stop in the fourth pass after two of
// its polls (or as soon as the scan has come to rest with Stop still pressable); a second scan
// without faults; then close, which returns the tuner to normal, and the window's teardown.
// `fault` is armed at the start of `phase`.
ScenarioRun RunFourPassScenario(const std::optional<sim::FaultRule>& fault, FaultPhase phase);

// The rule that refuses exactly the call at `index` of `calls`: same kind, id and scan command,
// counted among the calls that match it.
sim::FaultRule RuleRefusing(const std::vector<sim::CallRecord>& calls, std::size_t index);

// Who made each call of a scan's call log, recovered from the order of the calls: every
// operation but the return to normal begins with the set probe, and each caller makes its
// operations in a fixed order.
enum class Caller { StartButton, Continuation, Worker, StopButton, ReturnToNormal, Teardown };
enum class Operation { SupportQuery, Diseqc, Start, Poll, Stop, ReturnToNormal };

struct CallRole {
    Caller caller;
    Operation operation;
    bool probe = false;        // the set probe that precedes the operation
    bool diseqcSet = false;    // the DiSEqC Set itself, not its support query
    int pass = 0;              // 1..4 for calls of the scan, 0 for the close
    int poll = 0;              // 1.. within its pass, for polls
};

std::vector<CallRole> RolesOf(const std::vector<sim::CallRecord>& calls, FaultPhase phase);
std::string Describe(const CallRole& role);

// The channel lines of a scan split into its passes (passes alternate V and H).
std::vector<std::string> LinesByPass(const std::string& lines);

}  // namespace veltra::test
