// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "tuner/TunerPlatform.h"
#include "tuner/graph/LocalGraphServices.h"
#include "tuner/simplatform/SimMachineConfig.h"

namespace veltra::simplatform {

// A machine with tuner devices, all simulated, over the tool's own filter graph, tuning-space
// store and DVB-S network provider.
class SimulatedPlatform final : public TunerPlatform {
public:
    explicit SimulatedPlatform(SimMachineConfig config);

    HResult CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) override;
    HResult CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) override;
    HResult CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) override;
    HResult CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) override;
    HResult CreateDvbsLocator(std::shared_ptr<Locator>& locator) override;
    HResult CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) override;
    void Uninitialize() override;

    const SimMachineConfig& Config() const { return m_config; }
    graph::GraphJournal& Journal() { return *m_services.Journal(); }
    const std::vector<std::shared_ptr<graph::LocalTuningSpace>>& TuningSpaces() const {
        return m_services.TuningSpaces();
    }
    // The graph made last, while anyone still holds it.
    std::shared_ptr<graph::LocalGraph> LastGraph() const { return m_services.LastGraph(); }
    std::shared_ptr<graph::LocalFilter> LastNetworkProvider() const {
        return m_services.LastNetworkProvider();
    }

private:
    SimMachineConfig m_config;
    graph::LocalGraphServices m_services;
};

}  // namespace veltra::simplatform
