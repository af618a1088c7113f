// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tuner/TunerPlatform.h"
#include "tuner/graph/FilterSpec.h"
#include "tuner/graph/GraphJournal.h"
#include "tuner/graph/LocalFilter.h"
#include "tuner/graph/LocalGraph.h"
#include "tuner/graph/LocalTuningSpace.h"

namespace veltra::graph {

// What a platform without the system's own filter graph offers in its place.
struct GraphServicesConfig {
    bool networkProviderRegistered = true;
    FilterSpec networkProvider = DefaultNetworkProvider();
    bool dvbsInterfaceOffered = true;
    std::vector<std::wstring> tuningSpaces;  // unique names already in the system's store

    static FilterSpec DefaultNetworkProvider() {
        return {{{L"Antenna Out", PinDirection::Output, nullptr, false, S_Ok, S_Ok}}, nullptr, S_Ok};
    }
};

// The half of a platform that is not its devices: a filter graph that the tool builds in its
// own process, the tuning-space store and the DVB-S network provider. The store keeps what is
// registered for the services' life, so a second run on the same machine finds it. Platforms
// whose system has no such model (the simulated machine, the kernel's DVB frontends) answer
// their graph operations with these.
class LocalGraphServices {
public:
    explicit LocalGraphServices(GraphServicesConfig config,
                                std::shared_ptr<GraphJournal> journal = std::make_shared<GraphJournal>());

    HResult CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph);
    HResult CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container);
    HResult CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space);
    HResult CreateDvbsLocator(std::shared_ptr<Locator>& locator);
    HResult CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter);

    const std::shared_ptr<GraphJournal>& Journal() const { return m_journal; }
    const std::vector<std::shared_ptr<LocalTuningSpace>>& TuningSpaces() const {
        return m_store->spaces;
    }
    // The graph made last, while anyone still holds it.
    std::shared_ptr<LocalGraph> LastGraph() const { return m_lastGraph.lock(); }
    std::shared_ptr<LocalFilter> LastNetworkProvider() const { return m_lastProvider.lock(); }

private:
    GraphServicesConfig m_config;
    std::shared_ptr<GraphJournal> m_journal;
    std::shared_ptr<TuningSpaceStore> m_store = std::make_shared<TuningSpaceStore>();
    std::weak_ptr<LocalGraph> m_lastGraph;
    std::weak_ptr<LocalFilter> m_lastProvider;
};

}  // namespace veltra::graph
