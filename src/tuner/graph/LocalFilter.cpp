// SPDX-License-Identifier: MIT
#include "tuner/graph/LocalFilter.h"

namespace veltra::graph {
namespace {

// Pins of a filter, in their fixed order.
class LocalPinEnum final : public PinEnum {
public:
    // Takes its own copy of the filter's pin list at creation, so the enumerator walks that fixed
    // set.
    explicit LocalPinEnum(std::vector<std::shared_ptr<LocalPin>> pins) : m_pins(std::move(pins)) {}

    HResult Reset() override {
        m_next = 0;
        return S_Ok;
    }
    HResult Next(std::shared_ptr<Pin>& pin) override {
        // Cleared first, so reaching the end with S_False hands back no pin. The position advances
        // only when a pin is returned.
        pin.reset();
        if (m_next >= m_pins.size()) return S_False;
        pin = m_pins[m_next++];
        return S_Ok;
    }

private:
    std::vector<std::shared_ptr<LocalPin>> m_pins;
    std::size_t m_next = 0;
};

// Stands for a pin of some other program's filter.
class ForeignPin final : public Pin {
public:
    // Always reports itself as an output that leads nowhere further and offers no property set.
    HResult QueryPinInfo(PinInfo& info) override {
        info = {L"Foreign", PinDirection::Output};
        return S_Ok;
    }
    HResult ConnectedTo(std::shared_ptr<Pin>& peer) override {
        peer.reset();
        return VFW_E_NotConnected;
    }
    HResult QueryPropertySet(std::shared_ptr<PropertySet>& control) override {
        control.reset();
        return E_NoInterface;
    }
};

}  // namespace

// A configured failure is returned as it is, and `info` is left untouched.
HResult LocalPin::QueryPinInfo(PinInfo& info) {
    if (Failed(m_spec.pinInfoResult)) return m_spec.pinInfoResult;
    info = {m_spec.name, m_spec.direction};
    return S_Ok;
}

// The configured failure is checked first, then "taken elsewhere", which creates a new foreign pin
// on each call, and then the weakly held peer. A peer that is absent or already destroyed answers
// VFW_E_NotConnected.
HResult LocalPin::ConnectedTo(std::shared_ptr<Pin>& peer) {
    peer.reset();
    if (Failed(m_spec.connectedToResult)) return m_spec.connectedToResult;
    if (m_spec.connectedElsewhere) {
        peer = std::make_shared<ForeignPin>();
        return S_Ok;
    }
    peer = m_peer.lock();
    return peer ? S_Ok : VFW_E_NotConnected;
}

// Every call hands out the same PropertySet object that the spec held.
HResult LocalPin::QueryPropertySet(std::shared_ptr<PropertySet>& control) {
    control = m_spec.propertySet;
    return control ? S_Ok : E_NoInterface;
}

// Stored as given, with no check; a null tuning space is accepted.
HResult LocalNetworkTuner::PutTuningSpace(const std::shared_ptr<TuningSpace>& space) {
    m_space = space;
    return S_Ok;
}

HResult LocalNetworkTuner::PutTuneRequest(const std::shared_ptr<TuneRequest>& request) {
    m_request = request;
    return S_Ok;
}

// Each pin gets a raw back-pointer to this filter, so a pin must not be used after its filter is
// destroyed.
LocalFilter::LocalFilter(std::wstring name, const FilterSpec& spec,
                     std::shared_ptr<LocalNetworkTuner> tuner)
    : m_name(std::move(name)),
      m_propertySet(spec.propertySet),
      m_enumPinsResult(spec.enumPinsResult),
      m_tuner(std::move(tuner)) {
    for (const PinSpec& pin : spec.pins) m_pins.push_back(std::make_shared<LocalPin>(pin, this));
}

// Breaks every link before the pins go, so no peer in another filter is left pointing at them.
LocalFilter::~LocalFilter() { DisconnectAll(); }

HResult LocalFilter::EnumPins(std::shared_ptr<PinEnum>& pins) {
    pins.reset();
    if (Failed(m_enumPinsResult)) return m_enumPinsResult;
    pins = std::make_shared<LocalPinEnum>(m_pins);
    return S_Ok;
}

HResult LocalFilter::QueryPropertySet(std::shared_ptr<PropertySet>& control) {
    control = m_propertySet;
    return control ? S_Ok : E_NoInterface;
}

// A filter built without a network tuner answers E_NoInterface, like any missing interface.
HResult LocalFilter::QueryTuner(std::shared_ptr<Tuner>& tuner) {
    tuner = m_tuner;
    return tuner ? S_Ok : E_NoInterface;
}

void LocalFilter::DisconnectAll() {
    for (const auto& pin : m_pins) {
        // The peer's side of the link is released first, then this pin's own side.
        if (auto peer = pin->Peer()) peer->Disconnect();
        pin->Disconnect();
    }
}

}  // namespace veltra::graph
