// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tuner/TuningSpace.h"
#include "tuner/graph/GraphJournal.h"

namespace veltra::graph {

// What a tuning space was given, and in which order, for tests of its registration.
struct TuningSpaceProperties {
    // The optional fields tell a value that was never put apart from one that was put.
    std::optional<Guid> networkType;
    std::optional<std::int32_t> systemType;
    bool hasDefaultLocator = false;
    std::optional<std::wstring> frequencyMapping;
    // Plain strings, so a name never put cannot be told from an empty one.
    std::wstring friendlyName;
    std::wstring uniqueName;
    std::optional<std::int32_t> highOscillator;
    std::optional<std::wstring> inputRange;
    std::optional<std::int32_t> lnbSwitch;
    std::optional<std::int32_t> lowOscillator;
    std::optional<std::int32_t> spectralInversion;
    // One entry per setter call, in call order, using names such as "LNBSwitch".
    std::vector<std::string> setterOrder;
};

// enable_shared_from_this lets QueryDvbs hand out a shared pointer to this same object.
class LocalTuningSpace final : public TuningSpace,
                             public DvbsTuningSpace,
                             public std::enable_shared_from_this<LocalTuningSpace> {
public:
    // offersDvbs is fixed at construction and decides whether QueryDvbs succeeds.
    explicit LocalTuningSpace(bool offersDvbs) : m_offersDvbs(offersDvbs) {}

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

    HResult PutHighOscillator(std::int32_t value) override;
    HResult PutInputRange(const std::wstring& value) override;
    HResult PutLnbSwitch(std::int32_t value) override;
    HResult PutLowOscillator(std::int32_t value) override;
    HResult PutSpectralInversion(std::int32_t value) override;

    const TuningSpaceProperties& Properties() const { return m_properties; }

private:
    HResult Record(const char* setter);

    bool m_offersDvbs;
    TuningSpaceProperties m_properties;
};

// The system's tuning-space store: it outlives every container object made over it.
struct TuningSpaceStore {
    // Shared by LocalGraphServices and every container made over it. Entries are only ever
    // appended.
    std::vector<std::shared_ptr<LocalTuningSpace>> spaces;
};

// A view over the shared store that also journals each registration. It holds no spaces of its
// own.
class LocalTuningSpaceContainer final : public TuningSpaceContainer {
public:
    LocalTuningSpaceContainer(std::shared_ptr<TuningSpaceStore> store,
                            std::shared_ptr<GraphJournal> journal)
        : m_store(std::move(store)), m_journal(std::move(journal)) {}

    HResult EnumTuningSpaces(std::shared_ptr<TuningSpaceEnum>& spaces) override;
    HResult Add(const std::shared_ptr<TuningSpace>& space, std::int32_t& newIndex) override;

private:
    std::shared_ptr<TuningSpaceStore> m_store;
    std::shared_ptr<GraphJournal> m_journal;
};

}  // namespace veltra::graph
