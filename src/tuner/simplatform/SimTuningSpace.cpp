// SPDX-License-Identifier: MIT
#include "tuner/simplatform/SimTuningSpace.h"

#include "tuner/NarrowText.h"

namespace veltra::simplatform {
namespace {

// An empty request: it carries no tuning data.
class SimTuneRequest final : public TuneRequest {};

// Walks a copy of the store's list taken when EnumTuningSpaces was called, so spaces added later
// are not seen.
class SimTuningSpaceEnum final : public TuningSpaceEnum {
public:
    explicit SimTuningSpaceEnum(std::vector<std::shared_ptr<SimTuningSpace>> spaces)
        : m_spaces(std::move(spaces)) {}

    HResult Reset() override {
        m_next = 0;
        return S_Ok;
    }
    // One space per call, then a null space and S_False until Reset.
    HResult Next(std::shared_ptr<TuningSpace>& space) override {
        space.reset();
        if (m_next >= m_spaces.size()) return S_False;
        space = m_spaces[m_next++];
        return S_Ok;
    }

private:
    std::vector<std::shared_ptr<SimTuningSpace>> m_spaces;
    std::size_t m_next = 0;
};

}  // namespace

// Every setter appends its name, repeats included, so a test can check the order in which
// properties were set; PutUniqueName then PutNetworkType leaves UniqueName, NetworkType. Always
// S_Ok, which each setter passes on.
HResult SimTuningSpace::Record(const char* setter) {
    m_properties.setterOrder.emplace_back(setter);
    return S_Ok;
}

HResult SimTuningSpace::GetUniqueName(std::wstring& name) {
    name = m_properties.uniqueName;
    return S_Ok;
}

HResult SimTuningSpace::PutUniqueName(const std::wstring& name) {
    m_properties.uniqueName = name;
    return Record("UniqueName");
}

HResult SimTuningSpace::PutFriendlyName(const std::wstring& name) {
    m_properties.friendlyName = name;
    return Record("FriendlyName");
}

HResult SimTuningSpace::PutNetworkType(const Guid& networkType) {
    m_properties.networkType = networkType;
    return Record("NetworkType");
}

// E_Fail with an empty string while no network type has been set; otherwise the GUID's text form,
// widened.
HResult SimTuningSpace::GetNetworkType(std::wstring& networkType) {
    networkType.clear();
    if (!m_properties.networkType) return E_Fail;
    networkType = WideText(m_properties.networkType->ToString());
    return S_Ok;
}

HResult SimTuningSpace::PutFrequencyMapping(const std::wstring& mapping) {
    m_properties.frequencyMapping = mapping;
    return Record("FrequencyMapping");
}

// Only whether a locator was given is kept, not the locator itself; null records false but is
// still recorded in the order.
HResult SimTuningSpace::PutDefaultLocator(const std::shared_ptr<Locator>& locator) {
    m_properties.hasDefaultLocator = locator != nullptr;
    return Record("DefaultLocator");
}

// Each call makes a new, empty request that does not depend on the space's properties.
HResult SimTuningSpace::CreateTuneRequest(std::shared_ptr<TuneRequest>& request) {
    request = std::make_shared<SimTuneRequest>();
    return S_Ok;
}

HResult SimTuningSpace::PutSystemType(std::int32_t systemType) {
    m_properties.systemType = systemType;
    return Record("SystemType");
}

// Refused unless the space was made to offer DVB-S; shared_from_this needs the space to be owned
// by a shared_ptr already.
HResult SimTuningSpace::QueryDvbs(std::shared_ptr<DvbsTuningSpace>& dvbs) {
    dvbs.reset();
    if (!m_offersDvbs) return E_NoInterface;
    dvbs = shared_from_this();
    return S_Ok;
}

HResult SimTuningSpace::PutHighOscillator(std::int32_t value) {
    m_properties.highOscillator = value;
    return Record("HighOscillator");
}

HResult SimTuningSpace::PutInputRange(const std::wstring& value) {
    m_properties.inputRange = value;
    return Record("InputRange");
}

HResult SimTuningSpace::PutLnbSwitch(std::int32_t value) {
    m_properties.lnbSwitch = value;
    return Record("LNBSwitch");
}

HResult SimTuningSpace::PutLowOscillator(std::int32_t value) {
    m_properties.lowOscillator = value;
    return Record("LowOscillator");
}

HResult SimTuningSpace::PutSpectralInversion(std::int32_t value) {
    m_properties.spectralInversion = value;
    return Record("SpectralInversion");
}

HResult SimTuningSpaceContainer::EnumTuningSpaces(std::shared_ptr<TuningSpaceEnum>& spaces) {
    spaces = std::make_shared<SimTuningSpaceEnum>(m_store->spaces);
    return S_Ok;
}

HResult SimTuningSpaceContainer::Add(const std::shared_ptr<TuningSpace>& space,
                                     std::int32_t& newIndex) {
    // Only spaces of this simulated kind are stored; any other, or null, is refused with
    // E_InvalidArg and nothing is journaled.
    auto sim = std::dynamic_pointer_cast<SimTuningSpace>(space);
    if (sim == nullptr) return E_InvalidArg;
    m_store->spaces.push_back(sim);
    // The index of the space just appended: the first Add gives 0, the third gives 2.
    newIndex = static_cast<std::int32_t>(m_store->spaces.size() - 1);
    // The journal line names the space by the unique name it had when it was added, narrowed.
    m_journal->Add("Register tuning space " + NarrowText(sim->Properties().uniqueName));
    return S_Ok;
}

}  // namespace veltra::simplatform
