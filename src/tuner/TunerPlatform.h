// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/Guid.h"
#include "core/HResult.h"
#include "tuner/DeviceCategory.h"
#include "tuner/FilterGraph.h"
#include "tuner/TuningSpace.h"

namespace veltra {

// The object factory of the platform (in-process object creation) and the end of its use on
// the main thread. The Windows backend maps each to one CoCreateInstance with the class and
// interface ids of PlatformIds.h; the simulated machine builds its own objects.
class TunerPlatform {
public:
    virtual ~TunerPlatform() = default;

    virtual HResult CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) = 0;
    virtual HResult CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) = 0;
    virtual HResult CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) = 0;
    virtual HResult CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) = 0;
    virtual HResult CreateDvbsLocator(std::shared_ptr<Locator>& locator) = 0;
    // Creates the class `clsid` as a filter (the network provider of a network type).
    virtual HResult CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) = 0;

    // The main thread leaves the platform's object model (at the main window's destruction).
    virtual void Uninitialize() = 0;
};

}  // namespace veltra
