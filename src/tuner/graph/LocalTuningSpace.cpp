// SPDX-License-Identifier: MIT
#include "tuner/graph/LocalTuningSpace.h"

#include "tuner/NarrowText.h"

namespace veltra::graph {
namespace {

class LocalTuneRequest final : public TuneRequest {};

// Walks its own copy of the store's vector, taken at construction. Spaces added to the store
// afterwards are not seen.
class LocalTuningSpaceEnum final : public TuningSpaceEnum {
public:
    explicit LocalTuningSpaceEnum(std::vector<std::shared_ptr<LocalTuningSpace>> spaces)
        : m_spaces(std::move(spaces)) {}

    HResult Reset() override {
        m_next = 0;
        return S_Ok;
    }
    HResult Next(std::shared_ptr<TuningSpace>& space) override {
        space.reset();
        // Past the last space, Next gives S_False with a null space, and keeps doing so until
        // Reset.
        if (m_next >= m_spaces.size()) return S_False;
        space = m_spaces[m_next++];
        return S_Ok;
    }

private:
    std::vector<std::shared_ptr<LocalTuningSpace>> m_spaces;
    std::size_t m_next = 0;
};

}  // namespace

// Appends on every call, repeats included: calling PutUniqueName twice records "UniqueName" twice.
// It always returns S_Ok, and so does every setter that returns its result.
HResult LocalTuningSpace::Record(const char* setter) {
    m_properties.setterOrder.emplace_back(setter);
    return S_Ok;
}

HResult LocalTuningSpace::GetUniqueName(std::wstring& name) {
    name = m_properties.uniqueName;
    return S_Ok;
}

HResult LocalTuningSpace::PutUniqueName(const std::wstring& name) {
    m_properties.uniqueName = name;
    return Record("UniqueName");
}

HResult LocalTuningSpace::PutFriendlyName(const std::wstring& name) {
    m_properties.friendlyName = name;
    return Record("FriendlyName");
}

HResult LocalTuningSpace::PutNetworkType(const Guid& networkType) {
    m_properties.networkType = networkType;
    return Record("NetworkType");
}

HResult LocalTuningSpace::GetNetworkType(std::wstring& networkType) {
    networkType.clear();
    // Until a network type has been put, this fails and leaves the string empty.
    if (!m_properties.networkType) return E_Fail;
    networkType = WideText(m_properties.networkType->ToString());
    return S_Ok;
}

HResult LocalTuningSpace::PutFrequencyMapping(const std::wstring& mapping) {
    m_properties.frequencyMapping = mapping;
    return Record("FrequencyMapping");
}

HResult LocalTuningSpace::PutDefaultLocator(const std::shared_ptr<Locator>& locator) {
    // Only whether a locator was given is kept, not the locator itself. A null locator stores
    // false but is still recorded in the setter order.
    m_properties.hasDefaultLocator = locator != nullptr;
    return Record("DefaultLocator");
}

HResult LocalTuningSpace::CreateTuneRequest(std::shared_ptr<TuneRequest>& request) {
    // Each call makes a new, empty request that carries none of this space's properties.
    request = std::make_shared<LocalTuneRequest>();
    return S_Ok;
}

HResult LocalTuningSpace::PutSystemType(std::int32_t systemType) {
    m_properties.systemType = systemType;
    return Record("SystemType");
}

HResult LocalTuningSpace::QueryDvbs(std::shared_ptr<DvbsTuningSpace>& dvbs) {
    dvbs.reset();
    if (!m_offersDvbs) return E_NoInterface;
    // Returns this same object as the DVB-S interface, so setters called through either interface
    // land in the same m_properties. shared_from_this needs the space to be owned by a shared_ptr.
    dvbs = shared_from_this();
    return S_Ok;
}

HResult LocalTuningSpace::PutHighOscillator(std::int32_t value) {
    m_properties.highOscillator = value;
    return Record("HighOscillator");
}

HResult LocalTuningSpace::PutInputRange(const std::wstring& value) {
    m_properties.inputRange = value;
    return Record("InputRange");
}

HResult LocalTuningSpace::PutLnbSwitch(std::int32_t value) {
    m_properties.lnbSwitch = value;
    return Record("LNBSwitch");
}

HResult LocalTuningSpace::PutLowOscillator(std::int32_t value) {
    m_properties.lowOscillator = value;
    return Record("LowOscillator");
}

HResult LocalTuningSpace::PutSpectralInversion(std::int32_t value) {
    m_properties.spectralInversion = value;
    return Record("SpectralInversion");
}

HResult LocalTuningSpaceContainer::EnumTuningSpaces(std::shared_ptr<TuningSpaceEnum>& spaces) {
    spaces = std::make_shared<LocalTuningSpaceEnum>(m_store->spaces);
    return S_Ok;
}

HResult LocalTuningSpaceContainer::Add(const std::shared_ptr<TuningSpace>& space,
                                     std::int32_t& newIndex) {
    auto sim = std::dynamic_pointer_cast<LocalTuningSpace>(space);
    // Only LocalTuningSpace is accepted. Any other type gives E_InvalidArg and leaves newIndex
    // untouched.
    if (sim == nullptr) return E_InvalidArg;
    m_store->spaces.push_back(sim);
    // The index is the space's position in the store. For example, with two preconfigured spaces
    // the first Add returns 2. The same space added twice is stored twice and gets two indexes.
    newIndex = static_cast<std::int32_t>(m_store->spaces.size() - 1);
    // The journal uses the unique name as it stands at the time of Add.
    m_journal->Add("Register tuning space " + NarrowText(sim->Properties().uniqueName));
    return S_Ok;
}

}  // namespace veltra::graph
