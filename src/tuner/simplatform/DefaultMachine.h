// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

#include "core/Clock.h"
#include "core/PropertySet.h"
#include "tuner/sim/SimulatedTuner.h"
#include "tuner/simplatform/SimMachineConfig.h"

namespace veltra::simplatform {

// Makes the driver of one simulated tuner.
using TunerDriverFactory =
    std::function<std::shared_ptr<PropertySet>(sim::DriverFlavour, sim::RecordDialect)>;

// The demo machine: a USB single tuner of the combined group (driver on the filter), a PCI
// two-tuner card of the extended group and a PCI four-tuner card of the basic group (drivers
// on each tuner's "Input0" pin), and one device that is no tuner of ours. Each tuner gets a
// driver of its own from `makeDriver`.
SimMachineConfig DefaultMachineConfig(const TunerDriverFactory& makeDriver);

// The same with simulated drivers on `clock`, each looking at a universal LNB with the built-in
// satellite on input A. The clock must outlive the machine.
SimMachineConfig DefaultMachineConfig(Clock& clock);

}  // namespace veltra::simplatform
