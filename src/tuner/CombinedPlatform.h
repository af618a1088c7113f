// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "tuner/TunerPlatform.h"

namespace veltra {

// Two platforms as one, put together by a front end: the tuner devices of the first, then
// those of the second, each bound by its own platform; the graph, the tuning spaces and the
// network provider are the first's. Both must outlive this one.
class CombinedPlatform final : public TunerPlatform {
public:
    CombinedPlatform(TunerPlatform& first, TunerPlatform& second) : m_first(first), m_second(second) {}

    HResult CreateSystemDeviceEnum(std::shared_ptr<SystemDeviceEnum>& enumerator) override;
    HResult CreateFilterGraph(std::shared_ptr<GraphBuilder>& graph) override {
        return m_first.CreateFilterGraph(graph);
    }
    HResult CreateSystemTuningSpaces(std::shared_ptr<TuningSpaceContainer>& container) override {
        return m_first.CreateSystemTuningSpaces(container);
    }
    HResult CreateDvbsTuningSpace(std::shared_ptr<TuningSpace>& space) override {
        return m_first.CreateDvbsTuningSpace(space);
    }
    HResult CreateDvbsLocator(std::shared_ptr<Locator>& locator) override {
        return m_first.CreateDvbsLocator(locator);
    }
    HResult CreateFilter(const Guid& clsid, std::shared_ptr<Filter>& filter) override {
        return m_first.CreateFilter(clsid, filter);
    }
    void Uninitialize() override;

private:
    TunerPlatform& m_first;
    TunerPlatform& m_second;
};

}  // namespace veltra
