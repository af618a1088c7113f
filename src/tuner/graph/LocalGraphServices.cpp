// SPDX-License-Identifier: MIT
#include "tuner/graph/LocalGraphServices.h"

#include "tuner/PlatformIds.h"

namespace veltra::graph {
namespace {

constexpr HResult REGDB_E_ClassNotReg = static_cast<HResult>(0x80040154u);

// Carries no state; only the object's existence is used.
class LocalLocator final : public Locator {};

}  // namespace

LocalGraphServices::LocalGraphServices(GraphServicesConfig config,
                                       std::shared_ptr<GraphJournal> journal)
    : m_config(std::move(config)), m_journal(std::move(journal)) {
    // Each configured name becomes a stored space that offers the DVB-S interface. Its setterOrder
    // starts with NetworkType, then UniqueName.
    for (const std::wstring& name : m_config.tuningSpaces) {
        auto space = std::make_shared<LocalTuningSpace>(true);
        space->PutNetworkType(platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE);
        space->PutUniqueName(name);
        m_store->spaces.push_back(space);
    }
}

HResult LocalGraphServices::CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) {
    auto local = std::make_shared<LocalGraph>(m_journal);
    // Held weakly, so LastGraph returns null once every caller has let go of the graph.
    m_lastGraph = local;
    graph = local;
    m_journal->Add("Create graph");
    return S_Ok;
}

HResult LocalGraphServices::CreateSystemTuningSpaces(
    std::shared_ptr<TuningSpaceContainer>& container) {
    // Every container shares m_store, so a space added through one container shows up in
    // enumerations from any container made later.
    container = std::make_shared<LocalTuningSpaceContainer>(m_store, m_journal);
    return S_Ok;
}

HResult LocalGraphServices::CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) {
    // Whether QueryDvbs succeeds on this space follows dvbsInterfaceOffered in the config.
    space = std::make_shared<LocalTuningSpace>(m_config.dvbsInterfaceOffered);
    return S_Ok;
}

HResult LocalGraphServices::CreateDvbsLocator(std::shared_ptr<Locator>& locator) {
    locator = std::make_shared<LocalLocator>();
    return S_Ok;
}

HResult LocalGraphServices::CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) {
    // The output is cleared first, so a refusal leaves the caller holding no filter.
    filter.reset();
    // Only the DVB-S network type id is accepted as a class id, and only while the provider is
    // marked as registered.
    if (clsid != platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE || !m_config.networkProviderRegistered) {
        return REGDB_E_ClassNotReg;
    }
    auto provider = std::make_shared<LocalFilter>(L"Network Provider", m_config.networkProvider,
                                                  std::make_shared<LocalNetworkTuner>());
    m_lastProvider = provider;
    filter = provider;
    return S_Ok;
}

}  // namespace veltra::graph
