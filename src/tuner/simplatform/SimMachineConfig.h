// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/HResult.h"
#include "core/PropertySet.h"
#include "tuner/FilterGraph.h"

namespace veltra::simplatform {

// A filter pin as the simulated machine builds it.
struct SimPinSpec {
    std::wstring name;
    PinDirection direction = PinDirection::Input;
    std::shared_ptr<PropertySet> propertySet;  // none: the query for it fails
    bool connectedElsewhere = false;           // already taken, outside the tool's graph
    HResult pinInfoResult = S_Ok;              // a failure: the pin's information cannot be read
    HResult connectedToResult = S_Ok;          // a failure: asking for the peer fails so
};

struct SimFilterSpec {
    std::vector<SimPinSpec> pins;
    std::shared_ptr<PropertySet> propertySet;  // none: the query for it fails
    HResult enumPinsResult = S_Ok;
};

// One device of the tuner category.
struct SimDeviceSpec {
    std::wstring friendlyName;
    SimFilterSpec filter;
    HResult bindResult = S_Ok;
    bool bindYieldsNoFilter = false;
    HResult bindToStorageResult = S_Ok;
    HResult readResult = S_Ok;
};

struct SimMachineConfig {
    std::vector<SimDeviceSpec> devices;  // in the category's fixed order
    HResult createDevEnumResult = S_Ok;
    // What the class enumerator answers in place of its own result (S_False with devices,
    // or a failure); by default S_False only when there is no device.
    std::optional<HResult> classEnumeratorResult;
    bool networkProviderRegistered = true;
    SimFilterSpec networkProvider = DefaultNetworkProvider();
    bool dvbsInterfaceOffered = true;
    std::vector<std::wstring> tuningSpaces;  // unique names already in the system's store

    static SimFilterSpec DefaultNetworkProvider() {
        return {{{L"Antenna Out", PinDirection::Output, nullptr, false, S_Ok, S_Ok}}, nullptr, S_Ok};
    }
};

}  // namespace veltra::simplatform
