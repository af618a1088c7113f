// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Guid.h"
#include "core/HResult.h"

namespace veltra {

// Stand-ins for the platform's tuning model: a tuning space describes a network (here DVB-S),
// the network provider tunes through it. Setters answer a status that the tool ignores, as the
// platform's own callers do.

class Locator {
public:
    virtual ~Locator() = default;
};

class TuneRequest {
public:
    virtual ~TuneRequest() = default;
};

// The satellite-specific properties of a DVB-S tuning space.
class DvbsTuningSpace {
public:
    virtual ~DvbsTuningSpace() = default;
    virtual HResult PutHighOscillator(std::int32_t value) = 0;
    virtual HResult PutInputRange(const std::wstring& value) = 0;
    virtual HResult PutLnbSwitch(std::int32_t value) = 0;
    virtual HResult PutLowOscillator(std::int32_t value) = 0;
    virtual HResult PutSpectralInversion(std::int32_t value) = 0;
};

class TuningSpace {
public:
    virtual ~TuningSpace() = default;
    virtual HResult GetUniqueName(std::wstring& name) = 0;
    virtual HResult PutUniqueName(const std::wstring& name) = 0;
    virtual HResult PutFriendlyName(const std::wstring& name) = 0;
    virtual HResult PutNetworkType(const Guid& networkType) = 0;
    // The network type as a class id in registry text form.
    virtual HResult GetNetworkType(std::wstring& networkType) = 0;
    virtual HResult PutFrequencyMapping(const std::wstring& mapping) = 0;
    virtual HResult PutDefaultLocator(const std::shared_ptr<Locator>& locator) = 0;
    virtual HResult CreateTuneRequest(std::shared_ptr<TuneRequest>& request) = 0;
    virtual HResult PutSystemType(std::int32_t systemType) = 0;
    // QueryInterface for the DVB-S properties; E_NoInterface when not offered.
    virtual HResult QueryDvbs(std::shared_ptr<DvbsTuningSpace>& dvbs) = 0;
};

class TuningSpaceEnum {
public:
    virtual ~TuningSpaceEnum() = default;
    virtual HResult Reset() = 0;
    // S_Ok with a tuning space, S_False at the end.
    virtual HResult Next(std::shared_ptr<TuningSpace>& space) = 0;
};

// The system's store of tuning spaces; what is added stays for later runs.
class TuningSpaceContainer {
public:
    virtual ~TuningSpaceContainer() = default;
    virtual HResult EnumTuningSpaces(std::shared_ptr<TuningSpaceEnum>& spaces) = 0;
    virtual HResult Add(const std::shared_ptr<TuningSpace>& space, std::int32_t& newIndex) = 0;
};

// The network provider's tuning interface.
class Tuner {
public:
    virtual ~Tuner() = default;
    virtual HResult PutTuningSpace(const std::shared_ptr<TuningSpace>& space) = 0;
    virtual HResult PutTuneRequest(const std::shared_ptr<TuneRequest>& request) = 0;
};

}  // namespace veltra
