// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/HResult.h"
#include "tuner/graph/FilterSpec.h"
#include "tuner/graph/LocalGraphServices.h"

namespace veltra::simplatform {

// One device of the tuner category.
struct SimDeviceSpec {
    std::wstring friendlyName;
    graph::FilterSpec filter;
    HResult bindResult = S_Ok;
    bool bindYieldsNoFilter = false;
    HResult bindToStorageResult = S_Ok;
    HResult readResult = S_Ok;
};

// The machine's devices, and the graph, store and network provider it answers with.
struct SimMachineConfig : graph::GraphServicesConfig {
    std::vector<SimDeviceSpec> devices;  // in the category's fixed order
    HResult createDevEnumResult = S_Ok;
    // What the class enumerator answers in place of its own result (S_False with devices,
    // or a failure); by default S_False only when there is no device.
    std::optional<HResult> classEnumeratorResult;
};

}  // namespace veltra::simplatform
