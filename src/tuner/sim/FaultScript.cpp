// SPDX-License-Identifier: MIT
#include "tuner/sim/FaultScript.h"

namespace veltra::sim {

void FaultScript::Reset(Faults faults) {
    m_faults = std::move(faults);
    // One counter per rule, all zero, so "Nth call" counts restart with each new script. Sizing it
    // to the rule list keeps the indexing in Refusal in range.
    m_seen.assign(m_faults.refuse.size(), 0);
}

bool FaultScript::Matches(const FaultRule& rule, CallKind kind, std::uint32_t id,
                          std::optional<std::int32_t> scanCommand) {
    if (rule.kind != kind) return false;
    // A rule without an id matches any id.
    if (rule.id && *rule.id != id) return false;
    // This compares optionals: a rule with a command never matches a call that carries none, and a
    // rule without one matches every call.
    return !rule.command || rule.command == scanCommand;
}

std::optional<HResult> FaultScript::Refusal(CallKind kind, std::uint32_t id,
                                            std::optional<std::int32_t> scanCommand) {
    std::optional<HResult> refusal;
    for (std::size_t i = 0; i < m_faults.refuse.size(); ++i) {
        const FaultRule& rule = m_faults.refuse[i];
        if (!Matches(rule, kind, id, scanCommand)) continue;
        const int seen = ++m_seen[i];
        // An occurrence of 0 fires on every matching call. An occurrence of N fires only on the
        // Nth, so occurrence 2 refuses the second matching call and lets the third through.
        const bool fires = rule.occurrence == 0 || rule.occurrence == seen;
        // The first rule that fires decides the answer. The loop still runs on, so later matching
        // rules keep counting.
        if (fires && !refusal) refusal = rule.result;
    }
    return refusal;
}

}  // namespace veltra::sim
