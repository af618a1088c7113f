// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tuner/FilterGraph.h"
#include "tuner/TuningSpace.h"
#include "tuner/graph/FilterSpec.h"

namespace veltra::graph {

class LocalFilter;

// A pin with a fixed spec, a raw pointer back to the filter that owns it, and a weak link to at
// most one peer.
class LocalPin final : public Pin {
public:
    LocalPin(PinSpec spec, LocalFilter* owner) : m_spec(std::move(spec)), m_owner(owner) {}

    HResult QueryPinInfo(PinInfo& info) override;
    HResult ConnectedTo(std::shared_ptr<Pin>& peer) override;
    HResult QueryPropertySet(std::shared_ptr<PropertySet>& control) override;

    const PinSpec& Spec() const { return m_spec; }
    LocalFilter* Owner() const { return m_owner; }
    // A pin is free only when its spec does not mark it as connected elsewhere and it has no live
    // peer. A peer that has been destroyed counts as gone, because the weak pointer has then
    // expired.
    bool IsFree() const { return !m_spec.connectedElsewhere && m_peer.expired(); }
    std::shared_ptr<LocalPin> Peer() const { return m_peer.lock(); }
    // This sets only this side of the link and replaces any earlier peer. LocalGraph::Connect
    // calls it on both pins so that each one sees the other.
    void ConnectTo(const std::shared_ptr<LocalPin>& peer) { m_peer = peer; }
    void Disconnect() { m_peer.reset(); }

private:
    PinSpec m_spec;
    LocalFilter* m_owner;           // the filter owns its pins
    std::weak_ptr<LocalPin> m_peer;  // weak: two connected pins must not keep each other alive
};

// The network provider's tuning interface; remembers what it was given.
class LocalNetworkTuner final : public Tuner {
public:
    HResult PutTuningSpace(const std::shared_ptr<TuningSpace>& space) override;
    HResult PutTuneRequest(const std::shared_ptr<TuneRequest>& request) override;

    std::shared_ptr<TuningSpace> TuningSpaceGiven() const { return m_space; }
    std::shared_ptr<TuneRequest> TuneRequestGiven() const { return m_request; }

private:
    std::shared_ptr<TuningSpace> m_space;
    std::shared_ptr<TuneRequest> m_request;
};

// Owns its pins through shared pointers. The pins point back to it with raw pointers, so Owner()
// is only valid while this filter lives.
class LocalFilter final : public Filter {
public:
    // `tuner`: the network provider's tuning interface; none for a tuner device.
    LocalFilter(std::wstring name, const FilterSpec& spec, std::shared_ptr<LocalNetworkTuner> tuner);
    ~LocalFilter() override;

    HResult EnumPins(std::shared_ptr<PinEnum>& pins) override;
    HResult QueryPropertySet(std::shared_ptr<PropertySet>& control) override;
    HResult QueryTuner(std::shared_ptr<Tuner>& tuner) override;

    const std::wstring& Name() const { return m_name; }
    const std::vector<std::shared_ptr<LocalPin>>& Pins() const { return m_pins; }
    std::shared_ptr<LocalNetworkTuner> NetworkTuner() const { return m_tuner; }
    // LocalGraph calls this when the filter is removed from a graph and when the graph is
    // released.
    void DisconnectAll();

private:
    std::wstring m_name;
    std::vector<std::shared_ptr<LocalPin>> m_pins;
    std::shared_ptr<PropertySet> m_propertySet;
    HResult m_enumPinsResult;
    std::shared_ptr<LocalNetworkTuner> m_tuner;
};

}  // namespace veltra::graph
