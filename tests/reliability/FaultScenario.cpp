// SPDX-License-Identifier: MIT
#include "reliability/FaultScenario.h"

#include <sstream>

#include "scan/BlindScanProperties.h"
#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

using P = BlindScanProperties;

// Yields the scan command of a call that carries a command block and nullopt for every other call,
// so two calls without a block compare equal when RuleRefusing and the Set matching below check
// them.
std::optional<std::int32_t> CommandOf(const sim::CallRecord& call) {
    if (call.command) return call.command->command;
    return std::nullopt;
}

// A probe is a support query on kCtrlProbe; Operations opens a new operation at each one.
bool IsProbe(const sim::CallRecord& c) {
    return c.kind == sim::CallKind::QuerySupported && c.id == P::kCtrlProbe;
}

// Polls made since the last start command.
int PollsSinceLastStart(const std::vector<sim::CallRecord>& calls, int& starts) {
    // `starts` is an out-parameter counting every Start Set in the log, and `polls` restarts at
    // each one; the log Start, Get, Get, Start, Get gives starts 2 and returns 1.
    int polls = 0;
    starts = 0;
    for (const auto& c : calls) {
        if (c.kind == sim::CallKind::Set && CommandOf(c) == ScanCommandBlock::kStart) {
            ++starts;
            polls = 0;
        }
        if (c.kind == sim::CallKind::Get) ++polls;
    }
    return polls;
}

std::vector<std::string> Texts(const HeadlessForm& form) {
    std::vector<std::string> texts;
    for (const auto& m : form.Messages()) texts.push_back(m.text);
    return texts;
}

// The rule is installed only when `now` holds, otherwise an empty Faults is passed. The log is
// cleared so each captured log holds only the calls made from this point on.
void Arm(sim::SimulatedTuner& tuner, const std::optional<sim::FaultRule>& fault, bool now) {
    sim::Faults faults;
    if (fault && now) faults.refuse.push_back(*fault);
    tuner.SetFaults(faults);
    tuner.ClearCallLog();
}

// The scan with its Stop: the Stop is pressed at a moment that every run reaches alike, when
// the worker waits and the fourth pass has been polled twice.
void ScanAndStop(MainDialogRig& rig, sim::SimulatedTuner& tuner) {
    rig.form.Click(ids::kStart);
    rig.form.RunUntil([&] {
        int starts = 0;
        const int polls = PollsSinceLastStart(tuner.CallLog(), starts);
        // Both counts are recomputed from the whole log on each check, and waiting for a quiescent
        // clock makes the Stop land at the same point in every run.
        return starts == 4 && polls >= 2 && rig.clock.IsQuiescent();
    });
    // The scan may already have ended by the time RunUntil returns, and then Stop is disabled and
    // is not clicked.
    if (rig.form.IsEnabled(ids::kStop)) rig.form.Click(ids::kStop);
    rig.form.RunUntilIdle();
}

}  // namespace

sim::SimulatedTuner& TunerOf(MainDialogRig& rig) {
    // The reference form of dynamic_cast throws std::bad_cast if the first device's property set
    // is not a SimulatedTuner.
    return dynamic_cast<sim::SimulatedTuner&>(*rig.platform.Config().devices[0].filter.propertySet);
}

ScenarioRun RunFourPassScenario(const std::optional<sim::FaultRule>& fault, FaultPhase phase) {
    ScenarioRun run;
    MainDialogRig rig(0, false);
    rig.Open();
    sim::SimulatedTuner& tuner = TunerOf(rig);
    rig.form.Choose(ids::kPol, 2);
    rig.form.Choose(ids::kBand, 2);
    rig.form.Choose(ids::kDiseqc, 1);
    // Messages from opening and choosing are dropped so scanMessages holds only what the scan
    // produced.
    rig.form.ClearMessages();

    Arm(tuner, fault, phase == FaultPhase::Scan);
    ScanAndStop(rig, tuner);
    run.scanCalls = tuner.CallLog();
    run.scanMessages = Texts(rig.form);
    run.iniLines = rig.dialog->State().m_iniLines;
    run.iniCount = rig.dialog->State().m_iniCount;

    // The rescan always runs without a rule, so its messages and count show what the faulted scan
    // left behind, not a new fault.
    Arm(tuner, std::nullopt, false);
    rig.form.ClearMessages();
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
    run.rescanMessages = Texts(rig.form);
    run.rescanCount = rig.dialog->State().m_iniCount;

    Arm(tuner, fault, phase == FaultPhase::Close);
    rig.form.ClearMessages();
    rig.Close();
    // `closed` is read before OnDialogEnded, and closeCalls is taken after it, so that log also
    // holds the teardown's calls.
    run.closed = rig.form.EndResult().has_value();
    rig.dialog->OnDialogEnded();
    run.closeCalls = tuner.CallLog();
    run.closeMessages = Texts(rig.form);
    return run;
}

// at() throws std::out_of_range for an index past the log. The occurrence counts matching calls up
// to and including the target, so the target itself is counted; a third matching Get at index 7
// gives occurrence 3.
sim::FaultRule RuleRefusing(const std::vector<sim::CallRecord>& calls, std::size_t index) {
    const sim::CallRecord& target = calls.at(index);
    sim::FaultRule rule{target.kind, target.id, CommandOf(target), 0, E_Fail};
    for (std::size_t i = 0; i <= index; ++i) {
        const auto& c = calls[i];
        if (c.kind == target.kind && c.id == target.id && CommandOf(c) == rule.command) ++rule.occurrence;
    }
    return rule;
}

namespace {

// One operation: the indexes of its consecutive calls in the log and whether a probe opened it.
struct Op {
    Operation operation;
    bool probed;
    std::vector<std::size_t> calls;
};

// The DiSEqC id is checked first, so both its support query and its Set classify as Diseqc. A
// support query counts as a SupportQuery only after a probe. A Set without a known command falls
// to ReturnToNormal.
Operation OperationOf(const sim::CallRecord& c, bool probed) {
    if (c.id == P::kCtrlDiseqc) return Operation::Diseqc;
    if (c.kind == sim::CallKind::QuerySupported) {
        return probed ? Operation::SupportQuery : Operation::ReturnToNormal;
    }
    if (c.kind == sim::CallKind::Get) return Operation::Poll;
    switch (CommandOf(c).value_or(-1)) {
        case ScanCommandBlock::kStart: return Operation::Start;
        case ScanCommandBlock::kStop: return Operation::Stop;
        default: return Operation::ReturnToNormal;
    }
}

// A probe opens an operation and the call after it names it (the DiSEqC operation makes two);
// a return to normal has no probe.
std::vector<Op> Operations(const std::vector<sim::CallRecord>& calls) {
    std::vector<Op> ops;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const sim::CallRecord& c = calls[i];
        if (IsProbe(c)) {
            ops.push_back({Operation::SupportQuery, true, {i}});
        } else if (!ops.empty() && ops.back().probed && ops.back().calls.size() == 1) {
            ops.back().operation = OperationOf(c, true);
            ops.back().calls.push_back(i);
        } else if (!ops.empty() && ops.back().operation == Operation::Diseqc && c.id == P::kCtrlDiseqc) {
            ops.back().calls.push_back(i);
        } else {
            // Any other call, such as a worker's Get, opens an unprobed operation of its own.
            ops.push_back({OperationOf(c, false), false, {i}});
        }
    }
    return ops;
}

// `starts` counts only the Starts before `k`. A query at the end of the log counts as followed by
// a poll, so its caller is Worker.
Caller CallerOfQuery(const std::vector<Op>& ops, std::size_t k, int starts) {
    const Operation next = k + 1 < ops.size() ? ops[k + 1].operation : Operation::Poll;
    switch (next) {
        case Operation::Start: return starts == 0 ? Caller::StartButton : Caller::Continuation;
        case Operation::Diseqc: return Caller::StartButton;
        case Operation::Stop: return Caller::StopButton;
        default: return Caller::Worker;
    }
}

CallRole RoleOfOp(const std::vector<Op>& ops, std::size_t k, FaultPhase phase, int& starts,
                  int& polls) {
    const Operation op = ops[k].operation;
    // `starts` and `polls` carry across the operations in order; a poll's pass is the current
    // start count.
    CallRole role{Caller::Worker, op, false, false, starts, 0};
    switch (op) {
        case Operation::Start:
            role.caller = ++starts == 1 ? Caller::StartButton : Caller::Continuation;
            role.pass = starts;
            polls = 0;
            break;
        case Operation::SupportQuery:
            role.caller = CallerOfQuery(ops, k, starts);
            // The query comes before its Start, so its pass is one ahead: after three starts, the
            // query before the fourth gets pass 4.
            if (role.caller == Caller::StartButton || role.caller == Caller::Continuation) role.pass = starts + 1;
            break;
        case Operation::Diseqc: role.caller = Caller::StartButton; role.pass = 1; break;
        case Operation::Poll: role.poll = ++polls; break;
        case Operation::Stop:
            if (phase == FaultPhase::Close) role.caller = Caller::Teardown;
            else if (k > 0 && ops[k - 1].operation == Operation::SupportQuery) role.caller = Caller::StopButton;
            break;
        case Operation::ReturnToNormal: role.caller = Caller::ReturnToNormal; break;
    }
    // Close calls carry no pass, whatever the counters reached.
    if (phase == FaultPhase::Close) role.pass = 0;
    return role;
}

}  // namespace

// Each call belongs to exactly one operation, so every slot of `roles` is written.
std::vector<CallRole> RolesOf(const std::vector<sim::CallRecord>& calls, FaultPhase phase) {
    const std::vector<Op> ops = Operations(calls);
    std::vector<CallRole> roles(calls.size());
    int starts = 0;
    int polls = 0;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const CallRole role = RoleOfOp(ops, k, phase, starts, polls);
        for (const std::size_t i : ops[k].calls) {
            roles[i] = role;
            roles[i].probe = IsProbe(calls[i]);
            roles[i].diseqcSet = role.operation == Operation::Diseqc && calls[i].kind == sim::CallKind::Set;
        }
    }
    return roles;
}

// Both arrays are indexed by the enum's value, so their order must follow the declaration order. A
// Worker poll with poll 2 and pass 4 reads "worker, poll 2, pass 4".
std::string Describe(const CallRole& role) {
    static const char* const kCallers[] = {"Start button", "continuation", "worker", "Stop button",
                                           "return to normal", "teardown"};
    static const char* const kOps[] = {"support query", "DiSEqC", "start", "poll", "stop",
                                       "return to normal"};
    std::ostringstream text;
    text << kCallers[static_cast<int>(role.caller)] << ", " << kOps[static_cast<int>(role.operation)];
    if (role.diseqcSet) text << " Set";
    if (role.poll > 0) text << " " << role.poll;
    if (role.pass > 0) text << ", pass " << role.pass;
    if (role.probe) text << " (its set probe)";
    return text.str();
}

// A new pass starts wherever the character after a line's first comma changes. A line with no
// comma, or with a comma at its end, reads as '?'. Two passes in a row with the same polarisation
// would merge.
std::vector<std::string> LinesByPass(const std::string& lines) {
    std::vector<std::string> passes;
    std::istringstream in(lines);
    std::string line;
    char last = 0;
    while (std::getline(in, line)) {
        const auto comma = line.find(',');
        const char pol = comma == std::string::npos || comma + 1 >= line.size() ? '?' : line[comma + 1];
        if (passes.empty() || pol != last) passes.emplace_back();
        passes.back() += line + "\n";
        last = pol;
    }
    return passes;
}

}  // namespace veltra::test
