// SPDX-License-Identifier: MIT
#pragma once

#include "tuner/linuxdvb/SweepStrategy.h"

namespace veltra::linuxdvb {

// Steps across the pass once per symbol-rate hint, widest first. Each tune lets the driver
// search around it; a lock is read back and the sweep jumps past the carrier's bandwidth.
// Later hints only visit the gaps that the carriers found so far leave, and only gaps wide
// enough to hold a carrier of their rates.
class StepSweep final : public SweepStrategy {
public:
    explicit StepSweep(SweepSettings settings = {}) : m_settings(std::move(settings)) {}

    SweepResult Run(Frontend& frontend, Clock& clock, const SweepPass& pass,
                    SweepSink& sink) override;

private:
    SweepSettings m_settings;
};

// True when two readings are one carrier: closer than half the smaller symbol rate, or than
// two readings of one carrier may differ.
bool SameCarrier(const Reading& a, const Reading& b,
                 std::uint32_t toleranceKHz = SweepSettings::kReadingToleranceKHz);

}  // namespace veltra::linuxdvb
