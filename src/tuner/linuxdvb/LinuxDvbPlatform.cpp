// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/LinuxDvbPlatform.h"

#include "tuner/NarrowText.h"
#include "tuner/PlatformIds.h"
#include "tuner/linuxdvb/FrontendTuner.h"
#include "tuner/linuxdvb/StepSweep.h"
#include "tuner/graph/LocalFilter.h"

namespace veltra::linuxdvb {
namespace {

// The storage of a frontend's moniker, which answers only the friendly name: the device's listed
// name.
class NameBag final : public PropertyBag {
public:
    explicit NameBag(std::wstring name) : m_name(std::move(name)) {}
    HResult Read(const std::wstring& property, std::wstring& value) override {
        // Any other property is refused, and value is left as it was.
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
    // Keeps its own copies of the device and the sweep settings, which every bind reuses.
    FrontendMoniker(SystemCalls& calls, Clock& clock, FrontendDevice device, SweepSettings settings)
        : m_calls(calls), m_clock(clock), m_device(std::move(device)), m_settings(std::move(settings)) {}

    HResult BindToObject(std::shared_ptr<Filter>& filter) override {
        graph::FilterSpec spec;
        // Each bind makes a new FrontendTuner with a new StepSweep, so two filters bound from one
        // moniker share no sweep state, only the system calls and the clock.
        spec.propertySet = std::make_shared<FrontendTuner>(
            m_calls, m_clock, m_device, std::make_unique<StepSweep>(m_settings));
        spec.pins = {{L"Input0", PinDirection::Input, nullptr, false, S_Ok, S_Ok},
                     {L"MPEG2 Transport", PinDirection::Output, nullptr, false, S_Ok, S_Ok}};
        // The filter carries the tuner as its property set and the two pins, and is named by the
        // device's listed name in wide text.
        filter = std::make_shared<graph::LocalFilter>(WideText(m_device.name), spec, nullptr);
        return S_Ok;
    }
    HResult BindToStorage(std::shared_ptr<PropertyBag>& bag) override {
        // Each call makes a fresh bag holding the same name the filter gets.
        bag = std::make_shared<NameBag>(WideText(m_device.name));
        return S_Ok;
    }
    DeviceOrigin Origin() const override {
        // Every frontend reports the same family, kFrontendFamily, on the LinuxFrontend platform.
        return {DevicePlatform::LinuxFrontend, false, kFrontendFamily};
    }

private:
    SystemCalls& m_calls;
    Clock& m_clock;
    FrontendDevice m_device;
    SweepSettings m_settings;
};

// The frontends, in the order they were found.
class FrontendWalk final : public MonikerEnum {
public:
    explicit FrontendWalk(std::vector<std::shared_ptr<Moniker>> devices) : m_devices(std::move(devices)) {}

    HResult Next(std::shared_ptr<Moniker>& device) override {
        // The out value is cleared first, so past the end the caller gets S_False and an empty
        // pointer.
        device.reset();
        if (m_next >= m_devices.size()) return S_False;
        // The same moniker objects are handed out on every walk; only the cursor advances.
        device = m_devices[m_next++];
        return S_Ok;
    }

private:
    std::vector<std::shared_ptr<Moniker>> m_devices;
    std::size_t m_next = 0;
};

class FrontendDeviceEnum final : public SystemDeviceEnum {
public:
    explicit FrontendDeviceEnum(std::vector<std::shared_ptr<Moniker>> frontends)
        : m_frontends(std::move(frontends)) {}

    // S_False, as the system answers, for an empty category and for every other category.
    HResult CreateClassEnumerator(const Guid& category, std::shared_ptr<MonikerEnum>& walk,
                                  std::uint32_t /*flags*/) override {
        walk.reset();
        // Only the network-tuner category yields a walk, and each call starts a new one at the
        // first frontend.
        if (category != platform_ids::KSCATEGORY_BDA_NETWORK_TUNER || m_frontends.empty()) return S_False;
        // The walk copies the list of shared pointers, so walks share monikers but not cursors.
        walk = std::make_shared<FrontendWalk>(m_frontends);
        return S_Ok;
    }

private:
    std::vector<std::shared_ptr<Moniker>> m_frontends;
};

}  // namespace

LinuxDvbPlatform::LinuxDvbPlatform(SystemCalls& calls, Clock& clock,
                                   const std::filesystem::path& root, SweepSettings settings)
    : m_calls(calls), m_clock(clock), m_settings(std::move(settings)), m_frontends(FindFrontends(calls, root)) {}

HResult LinuxDvbPlatform::CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) {
    // Each enumerator gets new monikers, built from the stored devices and settings.
    std::vector<std::shared_ptr<Moniker>> frontends;
    for (const FrontendDevice& device : m_frontends) {
        frontends.push_back(std::make_shared<FrontendMoniker>(m_calls, m_clock, device, m_settings));
    }
    enumerator = std::make_shared<FrontendDeviceEnum>(std::move(frontends));
    return S_Ok;
}

HResult LinuxDvbPlatform::CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) {
    // The graph, tuning spaces, locators and filters all come from the local graph services.
    return m_services.CreateFilterGraph(graph);
}

HResult LinuxDvbPlatform::CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) {
    return m_services.CreateSystemTuningSpaces(container);
}

HResult LinuxDvbPlatform::CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) {
    return m_services.CreateDvbsTuningSpace(space);
}

HResult LinuxDvbPlatform::CreateDvbsLocator(std::shared_ptr<Locator>& locator) {
    return m_services.CreateDvbsLocator(locator);
}

HResult LinuxDvbPlatform::CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) {
    return m_services.CreateFilter(clsid, filter);
}

}  // namespace veltra::linuxdvb
