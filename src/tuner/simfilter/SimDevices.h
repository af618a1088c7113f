// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <windows.h>

#include "tuner/simplatform/SimMachineConfig.h"

namespace veltra::simfilter {

// One simulated tuner this DLL serves: its filter class and the friendly name it is listed by,
// which is also the name of the simulated machine's tuner it copies (SimTunerClasses.h).
struct SimTunerDevice {
    CLSID clsid;
    const wchar_t* friendlyName;
};

// The USB-style tuner (driver on the filter) and the PCI-style one (driver on "Input0").
std::span<const SimTunerDevice> SimTunerDevices();
const SimTunerDevice* FindSimTunerDevice(REFCLSID clsid);

// The pins and drivers of `device`, made afresh as the simulated machine makes them, with
// drivers on a real-time clock; none when the machine has no tuner of that name.
std::optional<simplatform::SimDeviceSpec> BuildSimTunerDevice(const SimTunerDevice& device);

}  // namespace veltra::simfilter
