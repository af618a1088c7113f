// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/LinuxDvbPlatform.h"

#include "tuner/NarrowText.h"
#include "tuner/PlatformIds.h"
#include "tuner/linuxdvb/FrontendTuner.h"
#include "tuner/linuxdvb/StepSweep.h"
#include "tuner/simplatform/SimFilter.h"

namespace veltra::linuxdvb {
namespace {

class NameBag final : public PropertyBag {
public:
    explicit NameBag(std::wstring name) : m_name(std::move(name)) {}
    HResult Read(const std::wstring& property, std::wstring& value) override {
        if (property != L"FriendlyName") return E_InvalidArg;
        value = m_name;
        return S_Ok;
    }

private:
    std::wstring m_name;
};

// A frontend as a USB tuner looks: its filter answers the blind-scan set itself. Each bind
// makes a driver of its own, which opens the frontend only when a pass starts.
class FrontendMoniker final : public Moniker {
public:
    FrontendMoniker(SystemCalls& calls, Clock& clock, FrontendDevice device, SweepSettings settings)
        : m_calls(calls), m_clock(clock), m_device(std::move(device)), m_settings(std::move(settings)) {}

    HResult BindToObject(std::shared_ptr<Filter>& filter) override {
        simplatform::SimFilterSpec spec;
        spec.propertySet = std::make_shared<FrontendTuner>(
            m_calls, m_clock, m_device, std::make_unique<StepSweep>(m_settings));
        spec.pins = {{L"Input0", PinDirection::Input, nullptr, false, S_Ok, S_Ok},
                     {L"MPEG2 Transport", PinDirection::Output, nullptr, false, S_Ok, S_Ok}};
        filter = std::make_shared<simplatform::SimFilter>(WideText(m_device.name), spec, nullptr);
        return S_Ok;
    }
    HResult BindToStorage(std::shared_ptr<PropertyBag>& bag) override {
        bag = std::make_shared<NameBag>(WideText(m_device.name));
        return S_Ok;
    }

private:
    SystemCalls& m_calls;
    Clock& m_clock;
    FrontendDevice m_device;
    SweepSettings m_settings;
};

// The frontends first, then whatever the simulated machine's walk yields.
class CombinedWalk final : public MonikerEnum {
public:
    CombinedWalk(std::vector<std::shared_ptr<Moniker>> first, std::shared_ptr<MonikerEnum> rest)
        : m_first(std::move(first)), m_rest(std::move(rest)) {}

    HResult Next(std::shared_ptr<Moniker>& device) override {
        device.reset();
        if (m_next < m_first.size()) {
            device = m_first[m_next++];
            return S_Ok;
        }
        return m_rest ? m_rest->Next(device) : S_False;
    }

private:
    std::vector<std::shared_ptr<Moniker>> m_first;
    std::size_t m_next = 0;
    std::shared_ptr<MonikerEnum> m_rest;
};

class CombinedDeviceEnum final : public SystemDeviceEnum {
public:
    CombinedDeviceEnum(std::vector<std::shared_ptr<Moniker>> frontends,
                       std::shared_ptr<SystemDeviceEnum> simulated)
        : m_frontends(std::move(frontends)), m_simulated(std::move(simulated)) {}

    HResult CreateClassEnumerator(const Guid& category, std::shared_ptr<MonikerEnum>& walk,
                                  std::uint32_t flags) override {
        walk.reset();
        std::shared_ptr<MonikerEnum> rest;
        const HResult hr = m_simulated->CreateClassEnumerator(category, rest, flags);
        if (category != platform_ids::KSCATEGORY_BDA_NETWORK_TUNER || m_frontends.empty()) {
            walk = rest;
            return hr;
        }
        walk = std::make_shared<CombinedWalk>(m_frontends, hr == S_Ok ? rest : nullptr);
        return S_Ok;
    }

private:
    std::vector<std::shared_ptr<Moniker>> m_frontends;
    std::shared_ptr<SystemDeviceEnum> m_simulated;
};

}  // namespace

LinuxDvbPlatform::LinuxDvbPlatform(SystemCalls& calls, Clock& clock,
                                   const std::filesystem::path& root,
                                   simplatform::SimMachineConfig simulated, SweepSettings settings)
    : m_calls(calls),
      m_clock(clock),
      m_settings(std::move(settings)),
      m_frontends(FindFrontends(calls, root)),
      m_simulated(std::move(simulated)) {}

HResult LinuxDvbPlatform::CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) {
    enumerator.reset();
    std::shared_ptr<SystemDeviceEnum> simulated;
    const HResult hr = m_simulated.CreateSystemDeviceEnum(simulated);
    if (Failed(hr)) return hr;
    std::vector<std::shared_ptr<Moniker>> frontends;
    for (const FrontendDevice& device : m_frontends) {
        frontends.push_back(std::make_shared<FrontendMoniker>(m_calls, m_clock, device, m_settings));
    }
    enumerator = std::make_shared<CombinedDeviceEnum>(std::move(frontends), simulated);
    return S_Ok;
}

HResult LinuxDvbPlatform::CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) {
    return m_simulated.CreateFilterGraph(graph);
}

HResult LinuxDvbPlatform::CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) {
    return m_simulated.CreateSystemTuningSpaces(container);
}

HResult LinuxDvbPlatform::CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) {
    return m_simulated.CreateDvbsTuningSpace(space);
}

HResult LinuxDvbPlatform::CreateDvbsLocator(std::shared_ptr<Locator>& locator) {
    return m_simulated.CreateDvbsLocator(locator);
}

HResult LinuxDvbPlatform::CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) {
    return m_simulated.CreateFilter(clsid, filter);
}

void LinuxDvbPlatform::Uninitialize() { m_simulated.Uninitialize(); }

bool LinuxDvbPlatform::IsSimulated(const std::string& name) const {
    for (const auto& device : m_simulated.Config().devices) {
        if (NarrowText(device.friendlyName) == name) return true;
    }
    return false;
}

}  // namespace veltra::linuxdvb
