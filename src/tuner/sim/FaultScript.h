// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tuner/sim/SimulatedTuner.h"

namespace veltra::sim {

// The refusals of a Faults script, with the count of matching calls each rule has seen since
// the script was set.
class FaultScript {
public:
    void Reset(Faults faults);
    const Faults& Current() const { return m_faults; }

    // The scripted answer for this call, if a rule refuses it. Every rule that matches counts
    // the call, so an "Nth call" rule keeps counting while another rule refuses.
    std::optional<HResult> Refusal(CallKind kind, std::uint32_t id,
                                   std::optional<std::int32_t> scanCommand);

private:
    static bool Matches(const FaultRule& rule, CallKind kind, std::uint32_t id,
                        std::optional<std::int32_t> scanCommand);

    Faults m_faults;
    std::vector<int> m_seen;  // per rule
};

}  // namespace veltra::sim
