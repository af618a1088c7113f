// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "reliability/FaultScenario.h"
#include "scan/ScanTexts.h"

namespace veltra::test {
namespace {

using Strings = std::vector<std::string>;

// What a refused call must lead to, by who made it.
struct Expected {
    Strings messages;     // shown in the phase of the fault; "#" stands for the completion
    std::size_t passesKept = 0;  // passes whose lines are those of the clean run
    bool completed = false;      // the scan ended with its count line
    // The pass of the fault leaves what its last good poll found, which by its third poll is
    // something: the start of that pass's lines in the clean run.
    bool foundKept = false;
};

constexpr const char* kCompletion = "#";

Expected ExpectedForScan(const CallRole& role) {
    const std::size_t before = static_cast<std::size_t>(role.pass) - 1;
    switch (role.caller) {
        case Caller::StartButton:
            if (role.operation == Operation::SupportQuery) {
                // The message names the set the query went to: a refused probe sends it to the
                // BDA set, which this USB tuner does not speak.
                return {{role.probe ? texts::kBdaScanUnsupported.text : texts::kCtrlScanUnsupported.text,
                         texts::kNoInterface.text},
                        0,
                        false};
            }
            if (role.operation == Operation::Start) return {{texts::kNoInterface.text}, 0, false};
            // A refused DiSEqC Set goes unreported; the switch stays on input A, as asked.
            if (role.diseqcSet) return {{kCompletion}, 4, true};
            return {{texts::kDiseqcUnsupported.text, kCompletion}, 4, true};
        case Caller::Continuation:
            return {{texts::kNoInterface.text}, before, false};
        case Caller::Worker:
            if (role.operation == Operation::SupportQuery) return {{texts::kWorkerQueryFailed.text}, before, false};
            if (role.operation == Operation::Poll)
                return {{texts::kWorkerPollFailed.text}, before, false, role.poll >= 3};
            return {{texts::kNoInterface.text, kCompletion}, 4, true};  // the pass ends all the same
        case Caller::StopButton:
            // The driver was not told: the fourth pass runs to its own end.
            return {{texts::kNoInterface.text, kCompletion}, 3, true};
        default:
            return {};
    }
}

std::size_t LineCount(const std::string& lines) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
}

Strings WithCompletion(Strings messages, const std::string& lines) {
    for (auto& m : messages) {
        if (m == kCompletion) m = "channel number is " + std::to_string(LineCount(lines));
    }
    return messages;
}

// Lines numbered 1, 2, 3 ... without gap: no pass wrote a line twice or lost one.
bool NumberedInOrder(const std::string& lines) {
    std::istringstream in(lines);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind(std::to_string(n) + "=", 0) != 0) return false;
    }
    return true;
}

void ExpectUsableAfterwards(const ScenarioRun& run) {
    ASSERT_EQ(run.rescanMessages.size(), 1u);
    EXPECT_EQ(run.rescanMessages[0].rfind("channel number is ", 0), 0u);
    EXPECT_EQ(run.rescanCount, "0=" + run.rescanMessages[0].substr(18) + "\n");
    EXPECT_TRUE(run.closed);
}

void ExpectScanOutcome(const ScenarioRun& run, const ScenarioRun& clean, const Expected& expected) {
    EXPECT_EQ(run.scanMessages, WithCompletion(expected.messages, run.iniLines));
    const Strings passes = LinesByPass(run.iniLines);
    const Strings cleanPasses = LinesByPass(clean.iniLines);
    const std::size_t kept = expected.passesKept;
    EXPECT_EQ(passes.size(), expected.completed ? 4u : kept + (expected.foundKept ? 1 : 0));
    for (std::size_t p = 0; p < kept && p < passes.size(); ++p) {
        EXPECT_EQ(passes[p], cleanPasses[p]) << "pass " << p + 1;
    }
    if (!expected.completed && passes.size() > kept && kept < cleanPasses.size()) {
        EXPECT_EQ(cleanPasses[kept].rfind(passes[kept], 0), 0u) << "what the failed pass found";
    }
    EXPECT_TRUE(NumberedInOrder(run.iniLines));
    EXPECT_EQ(run.iniCount, expected.completed ? "0=" + std::to_string(LineCount(run.iniLines)) + "\n" : "");
    EXPECT_TRUE(run.closeMessages.empty());
}

// The refused call is the one aimed at: everything before it went as in the clean run.
void ExpectRefusedAt(const std::vector<sim::CallRecord>& calls,
                     const std::vector<sim::CallRecord>& clean, std::size_t index) {
    ASSERT_GT(calls.size(), index);
    EXPECT_EQ(calls[index].kind, clean[index].kind);
    EXPECT_EQ(calls[index].id, clean[index].id);
    EXPECT_EQ(calls[index].result, E_Fail);
}

class DriverFaultMatrix : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_clean = RunFourPassScenario(std::nullopt, FaultPhase::Scan); }
    static ScenarioRun s_clean;
};

ScenarioRun DriverFaultMatrix::s_clean;

TEST_F(DriverFaultMatrix, CleanRunMakesEveryKindOfCallOfTheScenario) {
    EXPECT_EQ(s_clean.scanMessages, WithCompletion({kCompletion}, s_clean.iniLines));
    EXPECT_EQ(LinesByPass(s_clean.iniLines).size(), 4u);
    std::set<std::string> kinds;
    const auto collect = [&](const std::vector<sim::CallRecord>& calls, FaultPhase phase) {
        const auto roles = RolesOf(calls, phase);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            CallRole kind = roles[i];
            kind.pass = kind.poll = 0;
            kinds.insert(Describe(kind) + " #" + std::to_string(static_cast<int>(calls[i].kind)));
        }
    };
    collect(s_clean.scanCalls, FaultPhase::Scan);
    collect(s_clean.closeCalls, FaultPhase::Close);
    // Start button: query, DiSEqC query and Set, start; continuation: query, start; worker:
    // query, poll, stop; Stop button: query, stop; each but the DiSEqC Set after its probe.
    // Then the return to normal (query and Set) and the teardown's stop with its probe.
    EXPECT_EQ(kinds.size(), 21u + 4u) << ::testing::PrintToString(kinds);
    ExpectUsableAfterwards(s_clean);
}

TEST_F(DriverFaultMatrix, EachCallOfTheScanRefusedInTurn) {
    const auto roles = RolesOf(s_clean.scanCalls, FaultPhase::Scan);
    for (std::size_t i = 0; i < s_clean.scanCalls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + ": " + Describe(roles[i]));
        const ScenarioRun run = RunFourPassScenario(RuleRefusing(s_clean.scanCalls, i), FaultPhase::Scan);
        ExpectRefusedAt(run.scanCalls, s_clean.scanCalls, i);
        ExpectScanOutcome(run, s_clean, ExpectedForScan(roles[i]));
        ExpectUsableAfterwards(run);
    }
}

TEST_F(DriverFaultMatrix, EachCallOfTheCloseRefusedInTurn) {
    const auto roles = RolesOf(s_clean.closeCalls, FaultPhase::Close);
    for (std::size_t i = 0; i < s_clean.closeCalls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + ": " + Describe(roles[i]));
        const ScenarioRun run = RunFourPassScenario(RuleRefusing(s_clean.closeCalls, i), FaultPhase::Close);
        ExpectRefusedAt(run.closeCalls, s_clean.closeCalls, i);
        EXPECT_EQ(run.scanMessages, s_clean.scanMessages);
        EXPECT_EQ(run.closeMessages, Strings{texts::kNoInterface.text});
        EXPECT_TRUE(run.closed);
    }
}

}  // namespace
}  // namespace veltra::test
