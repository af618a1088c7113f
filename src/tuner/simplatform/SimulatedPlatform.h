// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "tuner/TunerPlatform.h"
#include "tuner/simplatform/SimGraph.h"
#include "tuner/simplatform/SimJournal.h"
#include "tuner/simplatform/SimMachineConfig.h"
#include "tuner/simplatform/SimTuningSpace.h"

namespace veltra::simplatform {

// A machine with tuner devices, a filter graph, the system's tuning-space store and the DVB-S
// network provider, all simulated. The store keeps what is registered for the machine's life,
// so a second run on the same machine finds it.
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
    SimJournal& Journal() { return *m_journal; }
    const std::vector<std::shared_ptr<SimTuningSpace>>& TuningSpaces() const {
        return m_store->spaces;
    }
    // The graph made last, while anyone still holds it.
    std::shared_ptr<SimGraph> LastGraph() const { return m_lastGraph.lock(); }
    std::shared_ptr<SimFilter> LastNetworkProvider() const { return m_lastProvider.lock(); }

private:
    SimMachineConfig m_config;
    std::shared_ptr<SimJournal> m_journal = std::make_shared<SimJournal>();
    std::shared_ptr<SimTuningSpaceStore> m_store = std::make_shared<SimTuningSpaceStore>();
    std::weak_ptr<SimGraph> m_lastGraph;
    std::weak_ptr<SimFilter> m_lastProvider;
};

}  // namespace veltra::simplatform
