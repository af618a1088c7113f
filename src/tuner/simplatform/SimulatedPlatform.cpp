// SPDX-License-Identifier: MIT
#include "tuner/simplatform/SimulatedPlatform.h"

#include "tuner/NarrowText.h"
#include "tuner/PlatformIds.h"
#include "tuner/graph/LocalFilter.h"

namespace veltra::simplatform {
namespace {

// Answers from its own copy of the device spec: the forced read failure comes first, then only
// FriendlyName is known and any other name gives E_InvalidArg.
class SimPropertyBag final : public PropertyBag {
public:
    explicit SimPropertyBag(const SimDeviceSpec& device) : m_device(device) {}
    HResult Read(const std::wstring& name, std::wstring& value) override {
        if (Failed(m_device.readResult)) return m_device.readResult;
        if (name != L"FriendlyName") return E_InvalidArg;
        value = m_device.friendlyName;
        return S_Ok;
    }

private:
    SimDeviceSpec m_device;
};

class SimMoniker final : public Moniker {
public:
    SimMoniker(const SimDeviceSpec& device, std::shared_ptr<graph::GraphJournal> journal)
        : m_device(device), m_journal(std::move(journal)) {}

    // A forced bind failure returns before anything is journaled; otherwise the bind is journaled
    // even when bindYieldsNoFilter makes it succeed with a null filter. The filter is built from
    // the device's filter spec with no network tuner.
    HResult BindToObject(std::shared_ptr<Filter>& filter) override {
        filter.reset();
        if (Failed(m_device.bindResult)) return m_device.bindResult;
        m_journal->Add("Bind " + NarrowText(m_device.friendlyName));
        if (!m_device.bindYieldsNoFilter) {
            filter = std::make_shared<graph::LocalFilter>(m_device.friendlyName, m_device.filter, nullptr);
        }
        return S_Ok;
    }
    // Each call makes a new bag from this moniker's copy of the spec.
    HResult BindToStorage(std::shared_ptr<PropertyBag>& bag) override {
        bag.reset();
        if (Failed(m_device.bindToStorageResult)) return m_device.bindToStorageResult;
        bag = std::make_shared<SimPropertyBag>(m_device);
        return S_Ok;
    }
    // Every moniker here reports the simulated platform as its origin.
    DeviceOrigin Origin() const override { return {DevicePlatform::Simulated, true, std::nullopt}; }

private:
    SimDeviceSpec m_device;
    std::shared_ptr<graph::GraphJournal> m_journal;
};

class SimMonikerEnum final : public MonikerEnum {
public:
    SimMonikerEnum(std::vector<SimDeviceSpec> devices, std::shared_ptr<graph::GraphJournal> journal)
        : m_devices(std::move(devices)), m_journal(std::move(journal)) {}

    // Each call makes a fresh moniker from the next spec in the config's order; past the end the
    // moniker is null and the answer S_False.
    HResult Next(std::shared_ptr<Moniker>& device) override {
        device.reset();
        if (m_next >= m_devices.size()) return S_False;
        device = std::make_shared<SimMoniker>(m_devices[m_next++], m_journal);
        return S_Ok;
    }

private:
    std::vector<SimDeviceSpec> m_devices;
    std::shared_ptr<graph::GraphJournal> m_journal;
    std::size_t m_next = 0;
};

class SimDeviceEnum final : public SystemDeviceEnum {
public:
    SimDeviceEnum(const SimMachineConfig& config, std::shared_ptr<graph::GraphJournal> journal)
        : m_config(config), m_journal(std::move(journal)) {}

    // Only the BDA network tuner category lists devices. By default the answer is S_Ok for that
    // category with devices and S_False otherwise, and classEnumeratorResult replaces it. Any
    // answer but S_Ok returns with no enumerator, so an override of S_False hides the devices,
    // while S_Ok on another category gives an empty walk. The flags are ignored.
    HResult CreateClassEnumerator(const Guid& category, std::shared_ptr<MonikerEnum>& walk,
                                  std::uint32_t /*flags*/) override {
        walk.reset();
        const bool tuners = category == platform_ids::KSCATEGORY_BDA_NETWORK_TUNER;
        const HResult result = m_config.classEnumeratorResult.value_or(
            tuners && !m_config.devices.empty() ? S_Ok : S_False);
        if (result != S_Ok) return result;
        walk = std::make_shared<SimMonikerEnum>(
            tuners ? m_config.devices : std::vector<SimDeviceSpec>{}, m_journal);
        return S_Ok;
    }

private:
    SimMachineConfig m_config;
    std::shared_ptr<graph::GraphJournal> m_journal;
};

}  // namespace

// m_services is built from m_config, which works because m_config is declared first and so is
// already filled in when m_services is constructed.
SimulatedPlatform::SimulatedPlatform(SimMachineConfig config)
    : m_config(std::move(config)), m_services(m_config) {}

// A forced failure returns with no enumerator; every enumerator made shares the services' journal,
// so binds through any of them land in one journal.
HResult SimulatedPlatform::CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) {
    enumerator.reset();
    if (Failed(m_config.createDevEnumResult)) return m_config.createDevEnumResult;
    enumerator = std::make_shared<SimDeviceEnum>(m_config, m_services.Journal());
    return S_Ok;
}

// The graph, tuning spaces, locator and filters are all answered by the local graph services built
// on this config.
HResult SimulatedPlatform::CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) {
    return m_services.CreateFilterGraph(graph);
}

HResult SimulatedPlatform::CreateSystemTuningSpaces(
    std::shared_ptr<TuningSpaceContainer>& container) {
    return m_services.CreateSystemTuningSpaces(container);
}

HResult SimulatedPlatform::CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) {
    return m_services.CreateDvbsTuningSpace(space);
}

HResult SimulatedPlatform::CreateDvbsLocator(std::shared_ptr<Locator>& locator) {
    return m_services.CreateDvbsLocator(locator);
}

HResult SimulatedPlatform::CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) {
    return m_services.CreateFilter(clsid, filter);
}

// Nothing is torn down; the call only leaves a line in the journal.
void SimulatedPlatform::Uninitialize() { m_services.Journal()->Add("Uninitialize"); }

}  // namespace veltra::simplatform
