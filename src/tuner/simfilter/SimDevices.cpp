// SPDX-License-Identifier: MIT
#include "tuner/simfilter/SimDevices.h"

#include <array>
#include <cwchar>
#include <string>

#include "core/RealClock.h"
#include "tuner/sim/SimulatedTuner.h"
#include "tuner/simfilter/DriverJournal.h"
#include "tuner/simfilter/SimTunerClasses.h"
#include "tuner/simplatform/DefaultMachine.h"

namespace veltra::simfilter {
namespace {

// The two simulated tuners this DLL serves, by class id and friendly name. The friendly name also
// picks the device out of the simulated machine.
constexpr std::array<SimTunerDevice, 2> kDevices{{
    {kSimUsbTunerClsid, kSimUsbTunerName},
    {kSimPciTunerClsid, kSimPciTunerName},
}};

// The drivers need no timers, so this clock never starts a thread of its own.
Clock& SharedClock() {
    // A function-local static: one clock, made on first use and shared by every driver of every
    // device in the process.
    static RealClock clock;
    return clock;
}

std::optional<std::int64_t> SweepSpeedFromEnvironment() {
    wchar_t text[32] = {};
    // An unset variable, or one of 32 characters or more, is ignored.
    const DWORD length = GetEnvironmentVariableW(kSweepSpeedVariable, text, 32);
    if (length == 0 || length >= 32) return std::nullopt;
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text, &end, 10);
    // Only a whole base-10 number is taken: "2000" gives 2000, while "2000k" or "fast" give no
    // value.
    if (end == text || *end != L'\0') return std::nullopt;
    return value;
}

std::shared_ptr<PropertySet> MakeDriver(sim::DriverFlavour flavour, sim::RecordDialect dialect,
                                        std::optional<std::int64_t> sweep) {
    sim::SimulatedTunerConfig tuner;
    tuner.flavour = flavour;
    tuner.dialect = dialect;
    // Every driver sees a universal LNB with the built-in satellite on its first input.
    tuner.dish.lnb = sim::Lnb::Universal();
    tuner.dish.inputs[0] = sim::BuiltinSatellite();
    // Without a sweep setting, the tuner keeps the config's own sweep speed.
    if (sweep) tuner.sweepKHzPerSecond = *sweep;
    return std::make_shared<sim::SimulatedTuner>(SharedClock(), std::move(tuner));
}

// The device's drivers, journaling the scan commands they are sent when a journal is asked for.
simplatform::SimDeviceSpec Journaled(simplatform::SimDeviceSpec spec) {
    const std::wstring journal = DriverJournalPath();
    // With no journal asked for, the spec comes back untouched.
    if (journal.empty()) return spec;
    const auto wrap = [&](std::shared_ptr<PropertySet>& driver) {
        // Only drivers that are simulated tuners are wrapped; any other property set stays as it
        // is.
        auto simulated = std::dynamic_pointer_cast<sim::SimulatedTuner>(driver);
        if (simulated) driver = std::make_shared<JournaledDriver>(simulated, spec.friendlyName, journal);
    };
    // The filter's driver and every pin's driver are each wrapped separately, with their own
    // locks. All of them write to the same journal under the device's friendly name.
    wrap(spec.filter.propertySet);
    for (graph::PinSpec& pin : spec.filter.pins) wrap(pin.propertySet);
    return spec;
}

}  // namespace

std::span<const SimTunerDevice> SimTunerDevices() { return kDevices; }

// Linear match on the class id. A class this DLL does not serve gives null, which
// DllGetClassObject turns into CLASS_E_CLASSNOTAVAILABLE.
const SimTunerDevice* FindSimTunerDevice(REFCLSID clsid) {
    for (const SimTunerDevice& device : kDevices) {
        if (IsEqualCLSID(device.clsid, clsid)) return &device;
    }
    return nullptr;
}

std::optional<simplatform::SimDeviceSpec> BuildSimTunerDevice(const SimTunerDevice& device) {
    // The sweep setting is read once per build and given to every driver the machine makes.
    const auto sweep = SweepSpeedFromEnvironment();
    // The whole machine is made (seven small drivers) and the one tuner asked for is kept.
    simplatform::SimMachineConfig machine = simplatform::DefaultMachineConfig(
        [&](sim::DriverFlavour flavour, sim::RecordDialect dialect) {
            return MakeDriver(flavour, dialect, sweep);
        });
    for (simplatform::SimDeviceSpec& spec : machine.devices) {
        // The first device whose friendly name matches is kept. If none matches, the result is
        // nullopt.
        if (spec.friendlyName == device.friendlyName) return Journaled(std::move(spec));
    }
    return std::nullopt;
}

}  // namespace veltra::simfilter
