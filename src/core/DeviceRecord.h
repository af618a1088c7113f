// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltra {

// The platform a tuner device is listed by.
enum class DevicePlatform { Windows, LinuxFrontend, Simulated };

// What a device's platform says of it, beside its name. A device of the maker's drivers has its
// family found from its friendly name; a platform of ours may know the family itself.
struct DeviceOrigin {
    DevicePlatform platform = DevicePlatform::Windows;
    bool simulated = false;          // its carriers are invented, whatever platform lists it
    std::optional<int> family;       // none: the family of its friendly name
};

// One device of the list, as the selection dialog and the device listing show it.
struct DeviceRecord {
    std::string name;
    DevicePlatform platform = DevicePlatform::Windows;
    int family = 0;
    bool simulated = false;
};

// True when a device that is not simulated is listed: a simulated one was then chosen on purpose.
inline bool RealDeviceListed(const std::vector<DeviceRecord>& devices) {
    for (const DeviceRecord& device : devices) {
        if (!device.simulated) return true;
    }
    return false;
}

}  // namespace veltra
