// SPDX-License-Identifier: MIT
#pragma once

#include "tuner/TuningSpace.h"
#include "tuner/win/ComApartment.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::win {

// A locator has no calls of its own here. It only travels to ComTuningSpace::PutDefaultLocator,
// which unwraps it with ComOf.
class ComLocator final : public Locator, public ComHolder<ILocator> {
public:
    using ComHolder::ComHolder;
};

// A tune request made by ComTuningSpace::CreateTuneRequest and handed to ComTuner::PutTuneRequest.
// It has no calls of its own here.
class ComTuneRequest final : public TuneRequest, public ComHolder<ITuneRequest> {
public:
    using ComHolder::ComHolder;
};

// The satellite-specific settings of a tuning space, reached through ComTuningSpace::QueryDvbs on
// the same COM object.
class ComDvbsTuningSpace final : public DvbsTuningSpace, public ComHolder<IDVBSTuningSpace> {
public:
    using ComHolder::ComHolder;

    HResult PutHighOscillator(std::int32_t value) override;
    HResult PutInputRange(const std::wstring& value) override;
    HResult PutLnbSwitch(std::int32_t value) override;
    HResult PutLowOscillator(std::int32_t value) override;
    HResult PutSpectralInversion(std::int32_t value) override;
};

// A tuning space, holding names, network type, frequency mapping, default locator and system type.
// It makes the tune requests that the tuner takes.
class ComTuningSpace final : public TuningSpace, public ComHolder<ITuningSpace> {
public:
    using ComHolder::ComHolder;

    HResult GetUniqueName(std::wstring& name) override;
    HResult PutUniqueName(const std::wstring& name) override;
    HResult PutFriendlyName(const std::wstring& name) override;
    HResult PutNetworkType(const Guid& networkType) override;
    HResult GetNetworkType(std::wstring& networkType) override;
    HResult PutFrequencyMapping(const std::wstring& mapping) override;
    HResult PutDefaultLocator(const std::shared_ptr<Locator>& locator) override;
    HResult CreateTuneRequest(std::shared_ptr<TuneRequest>& request) override;
    HResult PutSystemType(std::int32_t systemType) override;
    HResult QueryDvbs(std::shared_ptr<DvbsTuningSpace>& dvbs) override;
};

// Walks a container's tuning spaces. It gives S_FALSE and an empty `space` at the end, and Reset
// allows another pass.
class ComTuningSpaceEnum final : public TuningSpaceEnum, public ComHolder<IEnumTuningSpaces> {
public:
    using ComHolder::ComHolder;

    HResult Reset() override;
    HResult Next(std::shared_ptr<TuningSpace>& space) override;
};

// The system store of tuning spaces. It lists the stored spaces and takes new ones, which must
// come from this platform.
class ComTuningSpaceContainer final : public TuningSpaceContainer,
                                      public ComHolder<ITuningSpaceContainer> {
public:
    using ComHolder::ComHolder;

    HResult EnumTuningSpaces(std::shared_ptr<TuningSpaceEnum>& spaces) override;
    HResult Add(const std::shared_ptr<TuningSpace>& space, std::int32_t& newIndex) override;
};

// The network provider's tuning interface.
class ComTuner final : public Tuner, public ComHolder<ITuner> {
public:
    using ComHolder::ComHolder;

    // Both setters unwrap with ComOf, so only objects made by this platform arrive as anything but
    // null.
    HResult PutTuningSpace(const std::shared_ptr<TuningSpace>& space) override;
    HResult PutTuneRequest(const std::shared_ptr<TuneRequest>& request) override;
};

}  // namespace veltra::win
