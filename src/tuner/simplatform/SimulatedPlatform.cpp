// SPDX-License-Identifier: MIT
#include "tuner/simplatform/SimulatedPlatform.h"

#include "tuner/NarrowText.h"
#include "tuner/PlatformIds.h"

namespace veltra::simplatform {
namespace {

constexpr HResult REGDB_E_ClassNotReg = static_cast<HResult>(0x80040154u);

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
    SimMoniker(const SimDeviceSpec& device, std::shared_ptr<SimJournal> journal)
        : m_device(device), m_journal(std::move(journal)) {}

    HResult BindToObject(std::shared_ptr<Filter>& filter) override {
        filter.reset();
        if (Failed(m_device.bindResult)) return m_device.bindResult;
        m_journal->Add("Bind " + NarrowText(m_device.friendlyName));
        if (!m_device.bindYieldsNoFilter) {
            filter = std::make_shared<SimFilter>(m_device.friendlyName, m_device.filter, nullptr);
        }
        return S_Ok;
    }
    HResult BindToStorage(std::shared_ptr<PropertyBag>& bag) override {
        bag.reset();
        if (Failed(m_device.bindToStorageResult)) return m_device.bindToStorageResult;
        bag = std::make_shared<SimPropertyBag>(m_device);
        return S_Ok;
    }

private:
    SimDeviceSpec m_device;
    std::shared_ptr<SimJournal> m_journal;
};

class SimMonikerEnum final : public MonikerEnum {
public:
    SimMonikerEnum(std::vector<SimDeviceSpec> devices, std::shared_ptr<SimJournal> journal)
        : m_devices(std::move(devices)), m_journal(std::move(journal)) {}

    HResult Next(std::shared_ptr<Moniker>& device) override {
        device.reset();
        if (m_next >= m_devices.size()) return S_False;
        device = std::make_shared<SimMoniker>(m_devices[m_next++], m_journal);
        return S_Ok;
    }

private:
    std::vector<SimDeviceSpec> m_devices;
    std::shared_ptr<SimJournal> m_journal;
    std::size_t m_next = 0;
};

class SimDeviceEnum final : public SystemDeviceEnum {
public:
    SimDeviceEnum(const SimMachineConfig& config, std::shared_ptr<SimJournal> journal)
        : m_config(config), m_journal(std::move(journal)) {}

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
    std::shared_ptr<SimJournal> m_journal;
};

class SimLocator final : public Locator {};

}  // namespace

SimulatedPlatform::SimulatedPlatform(SimMachineConfig config) : m_config(std::move(config)) {
    for (const std::wstring& name : m_config.tuningSpaces) {
        auto space = std::make_shared<SimTuningSpace>(true);
        space->PutNetworkType(platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE);
        space->PutUniqueName(name);
        m_store->spaces.push_back(space);
    }
}

HResult SimulatedPlatform::CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) {
    enumerator.reset();
    if (Failed(m_config.createDevEnumResult)) return m_config.createDevEnumResult;
    enumerator = std::make_shared<SimDeviceEnum>(m_config, m_journal);
    return S_Ok;
}

HResult SimulatedPlatform::CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) {
    auto sim = std::make_shared<SimGraph>(m_journal);
    m_lastGraph = sim;
    graph = sim;
    m_journal->Add("Create graph");
    return S_Ok;
}

HResult SimulatedPlatform::CreateSystemTuningSpaces(
    std::shared_ptr<TuningSpaceContainer>& container) {
    container = std::make_shared<SimTuningSpaceContainer>(m_store, m_journal);
    return S_Ok;
}

HResult SimulatedPlatform::CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) {
    space = std::make_shared<SimTuningSpace>(m_config.dvbsInterfaceOffered);
    return S_Ok;
}

HResult SimulatedPlatform::CreateDvbsLocator(std::shared_ptr<Locator>& locator) {
    locator = std::make_shared<SimLocator>();
    return S_Ok;
}

HResult SimulatedPlatform::CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) {
    filter.reset();
    if (clsid != platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE || !m_config.networkProviderRegistered) {
        return REGDB_E_ClassNotReg;
    }
    auto provider = std::make_shared<SimFilter>(L"Network Provider", m_config.networkProvider,
                                                std::make_shared<SimNetworkTuner>());
    m_lastProvider = provider;
    filter = provider;
    return S_Ok;
}

void SimulatedPlatform::Uninitialize() { m_journal->Add("Uninitialize"); }

}  // namespace veltra::simplatform
