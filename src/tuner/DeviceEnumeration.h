// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/DeviceRecord.h"
#include "core/Guid.h"
#include "core/HResult.h"
#include "tuner/TunerContext.h"

namespace veltra {

// One walk over a device category, from enum_create to enum_free.
struct DeviceEnumerator {
    std::shared_ptr<MonikerEnum> enumeration;
    std::shared_ptr<SystemDeviceEnum> systemDeviceEnum;
    std::shared_ptr<Moniker> currentDevice;
    std::string narrowName;  // UTF-8, at most kMaxNarrowName bytes; empty when unreadable
    std::wstring wideName;

    static constexpr std::size_t kMaxNarrowName = 255;
};

// None when the category cannot be walked (told on the debug output).
std::unique_ptr<DeviceEnumerator> enum_create(const TunerContext& context, const Guid& category);
// 0 with a current device, non-zero at the end (1 without an enumerator).
int enum_next(DeviceEnumerator* enumerator);
// The bind status, or 1 when no filter came back.
HResult enum_bind(DeviceEnumerator* enumerator, std::shared_ptr<Filter>& filter);
// Reads the current device's friendly name into both name fields; 0 or the failing status.
HResult enum_get_name(DeviceEnumerator* enumerator, DiagnosticLog& log);
void enum_free(std::unique_ptr<DeviceEnumerator> enumerator);

// The tuner devices; devices[i] is the device at position i of the walk. Every device is
// listed, however many there are, so positions always equal walk positions.
struct DeviceList {
    int count = 0;
    std::vector<DeviceRecord> devices;
};

// The name listed for a device whose friendly name cannot be read: it keeps its slot, and the
// name matches no tuner model.
std::string UnnamedDeviceText(int position);

// 1 when no device was found, else 0.
int DeviceGetList(const TunerContext& context, DeviceList& list);

}  // namespace veltra
