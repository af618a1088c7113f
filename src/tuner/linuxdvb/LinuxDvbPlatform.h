// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tuner/TunerPlatform.h"
#include "tuner/linuxdvb/FrontendDevices.h"
#include "tuner/linuxdvb/SweepStrategy.h"
#include "tuner/linuxdvb/SystemCalls.h"
#include "tuner/simplatform/SimulatedPlatform.h"

namespace veltra::linuxdvb {

// The kernel's DVB frontends as tuner devices, listed before the simulated machine's, which
// stay for trying the tool without a card. Linux has no filter graph, tuning-space store or
// network provider: the simulated machine's stand-ins serve both kinds of device.
class LinuxDvbPlatform final : public TunerPlatform {
public:
    // The frontends under `root` are looked for once, here, so every walk sees the same list.
    LinuxDvbPlatform(SystemCalls& calls, Clock& clock, const std::filesystem::path& root,
                     simplatform::SimMachineConfig simulated, SweepSettings settings = {});

    HResult CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) override;
    HResult CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) override;
    HResult CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) override;
    HResult CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) override;
    HResult CreateDvbsLocator(std::shared_ptr<Locator>& locator) override;
    HResult CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) override;
    void Uninitialize() override;

    const std::vector<FrontendDevice>& Frontends() const { return m_frontends; }
    // True for a device of the simulated machine, which the front ends mark as such.
    bool IsSimulated(const std::string& name) const;
    const simplatform::SimMachineConfig& SimulatedConfig() const { return m_simulated.Config(); }

private:
    SystemCalls& m_calls;
    Clock& m_clock;
    SweepSettings m_settings;
    std::vector<FrontendDevice> m_frontends;
    simplatform::SimulatedPlatform m_simulated;
};

}  // namespace veltra::linuxdvb
