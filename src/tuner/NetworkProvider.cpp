// SPDX-License-Identifier: MIT
#include "tuner/NetworkProvider.h"

#include "tuner/NarrowText.h"
#include "tuner/PlatformIds.h"

namespace veltra {
namespace {

constexpr std::int32_t kDvbSatellite = 2;   // system type
constexpr std::int32_t kNotSet = -1;        // oscillators, switch, spectral inversion

std::shared_ptr<TuningSpace> FindTuningSpace(TuningSpaceContainer& container,
                                             const std::wstring& uniqueName) {
    std::shared_ptr<TuningSpaceEnum> spaces;
    // When the spaces cannot be listed, the result is the same as when no space has the name.
    if (Failed(container.EnumTuningSpaces(spaces)) || spaces == nullptr) return nullptr;
    spaces->Reset();
    std::shared_ptr<TuningSpace> space;
    while (spaces->Next(space) == S_Ok && space != nullptr) {
        std::wstring name;
        // Names are compared exactly and case-sensitively, and the first match is returned.
        if (Succeeded(space->GetUniqueName(name)) && name == uniqueName) return space;
        // Reset so that Next fills a fresh reference and a walk ending on a non-match returns
        // nothing.
        space.reset();
    }
    return nullptr;
}

void PutSatelliteProperties(TuningSpace& space) {
    std::shared_ptr<DvbsTuningSpace> dvbs;
    // Without the satellite interface the space keeps whatever defaults it has, and no error is
    // reported.
    if (Failed(space.QueryDvbs(dvbs)) || dvbs == nullptr) return;
    dvbs->PutHighOscillator(kNotSet);
    dvbs->PutInputRange(L"-1");
    dvbs->PutLnbSwitch(kNotSet);
    dvbs->PutLowOscillator(kNotSet);
    dvbs->PutSpectralInversion(kNotSet);
}

}  // namespace

std::shared_ptr<TuningSpace> CreateDVBSTuningSpace(const TunerContext& context) {
    std::shared_ptr<Locator> locator;
    // The locator's status is not looked at, so a null locator may become the default one.
    context.platform.CreateDvbsLocator(locator);
    std::shared_ptr<TuningSpace> space;
    if (Failed(context.platform.CreateDvbsTuningSpace(space)) || space == nullptr) return nullptr;
    // CreateDVBSNetworkProvider later reads this value back and parses it as the class id of the
    // provider filter.
    space->PutNetworkType(platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE);
    space->PutSystemType(kDvbSatellite);
    space->PutDefaultLocator(locator);
    space->PutFrequencyMapping(L"");
    space->PutFriendlyName(kDvbsTuningSpaceFriendlyName);
    // The unique name is what FindTuningSpace matches on, so a later run finds this space instead
    // of creating another.
    space->PutUniqueName(kDvbsTuningSpaceName);
    PutSatelliteProperties(*space);
    return space;
}

std::shared_ptr<TuningSpace> GetDVBSTuningSpace(const TunerContext& context) {
    std::shared_ptr<TuningSpaceContainer> container;
    if (Failed(context.platform.CreateSystemTuningSpaces(container)) || container == nullptr) {
        return nullptr;
    }
    std::shared_ptr<TuningSpace> space = FindTuningSpace(*container, kDvbsTuningSpaceName);
    if (space == nullptr) {
        space = CreateDVBSTuningSpace(context);
        std::int32_t newIndex = 0;
        // The status and index of Add are not used; the new space is returned whether or not the
        // container stored it.
        if (space != nullptr) container->Add(space, newIndex);
    }
    return space;
}

std::shared_ptr<Filter> CreateDVBSNetworkProvider(const TunerContext& context) {
    GraphState& graph = context.graph;
    // Stored in GraphState, where it outlives ReleaseFilterGraph; a null space means no provider.
    graph.tuningSpace = GetDVBSTuningSpace(context);
    if (graph.tuningSpace == nullptr)
        return nullptr;
    std::wstring networkType;
    if (Failed(graph.tuningSpace->GetNetworkType(networkType)))
        return nullptr;
    // The network-type text is parsed as a GUID; text that does not parse gives no provider.
    const auto clsid = Guid::Parse(NarrowText(networkType));
    std::shared_ptr<Filter> provider;
    if (!clsid || Failed(context.platform.CreateFilter(*clsid, provider)) || provider == nullptr) {
        return nullptr;
    }
    std::shared_ptr<TuneRequest> request;
    std::shared_ptr<Tuner> tuner;
    if (Failed(graph.tuningSpace->CreateTuneRequest(request)) || request == nullptr ||
        Failed(provider->QueryTuner(tuner)) || tuner == nullptr) {
        return nullptr;
    }
    // The provider's tuner gets the space and a fresh tune request; their statuses are not looked
    // at.
    tuner->PutTuningSpace(graph.tuningSpace);
    tuner->PutTuneRequest(request);
    return provider;
}

}  // namespace veltra
