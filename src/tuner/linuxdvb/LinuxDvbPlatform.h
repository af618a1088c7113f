// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "tuner/TunerPlatform.h"
#include "tuner/graph/LocalGraphServices.h"
#include "tuner/linuxdvb/FrontendDevices.h"
#include "tuner/linuxdvb/SweepStrategy.h"
#include "tuner/linuxdvb/SystemCalls.h"

namespace veltra::linuxdvb {

// The tuner family of every frontend: each reads back DVB-S and DVB-S2 with modulation and FEC,
// which the extended group's texts name.
inline constexpr int kFrontendFamily = 63;

// The kernel's DVB frontends as tuner devices. Linux has no filter graph, tuning-space store or
// network provider: the tool's own stand-ins serve in their place.
class LinuxDvbPlatform final : public TunerPlatform {
public:
    // The frontends under `root` are looked for once, here, so every walk sees the same list.
    LinuxDvbPlatform(SystemCalls& calls, Clock& clock, const std::filesystem::path& root,
                     SweepSettings settings = {});

    HResult CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) override;
    HResult CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) override;
    HResult CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) override;
    HResult CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) override;
    HResult CreateDvbsLocator(std::shared_ptr<Locator>& locator) override;
    HResult CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) override;
    void Uninitialize() override {}

private:
    SystemCalls& m_calls;
    Clock& m_clock;
    SweepSettings m_settings;
    std::vector<FrontendDevice> m_frontends;
    graph::LocalGraphServices m_services{graph::GraphServicesConfig{}};
};

}  // namespace veltra::linuxdvb
