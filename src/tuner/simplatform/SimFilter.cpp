// SPDX-License-Identifier: MIT
#include "tuner/simplatform/SimFilter.h"

namespace veltra::simplatform {
namespace {

// Pins of a filter, in their fixed order.
class SimPinEnum final : public PinEnum {
public:
    // Holds its own list of shared pins, taken when the enumerator was made.
    explicit SimPinEnum(std::vector<std::shared_ptr<SimPin>> pins) : m_pins(std::move(pins)) {}

    HResult Reset() override {
        m_next = 0;
        return S_Ok;
    }
    // Hands out one pin per call; past the end the pin is null and the answer S_False until Reset.
    HResult Next(std::shared_ptr<Pin>& pin) override {
        pin.reset();
        if (m_next >= m_pins.size()) return S_False;
        pin = m_pins[m_next++];
        return S_Ok;
    }

private:
    std::vector<std::shared_ptr<SimPin>> m_pins;
    std::size_t m_next = 0;
};

// Stands for a pin of some other program's filter.
class ForeignPin final : public Pin {
public:
    // Always reports an unconnected output named Foreign with no property set.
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

// A forced failure in the spec is returned before info is touched.
HResult SimPin::QueryPinInfo(PinInfo& info) {
    if (Failed(m_spec.pinInfoResult)) return m_spec.pinInfoResult;
    info = {m_spec.name, m_spec.direction};
    return S_Ok;
}

// The peer is cleared first so every failure leaves it null; connectedElsewhere gives a new
// ForeignPin on each call, otherwise the weak link is locked and an expired one counts as not
// connected.
HResult SimPin::ConnectedTo(std::shared_ptr<Pin>& peer) {
    peer.reset();
    if (Failed(m_spec.connectedToResult)) return m_spec.connectedToResult;
    if (m_spec.connectedElsewhere) {
        peer = std::make_shared<ForeignPin>();
        return S_Ok;
    }
    peer = m_peer.lock();
    return peer ? S_Ok : VFW_E_NotConnected;
}

HResult SimPin::QueryPropertySet(std::shared_ptr<PropertySet>& control) {
    control = m_spec.propertySet;
    return control ? S_Ok : E_NoInterface;
}

// Keeps whatever it is given, null included, without checks.
HResult SimNetworkTuner::PutTuningSpace(const std::shared_ptr<TuningSpace>& space) {
    m_space = space;
    return S_Ok;
}

HResult SimNetworkTuner::PutTuneRequest(const std::shared_ptr<TuneRequest>& request) {
    m_request = request;
    return S_Ok;
}

// Each pin is given this filter as its owner, in the spec's order.
SimFilter::SimFilter(std::wstring name, const SimFilterSpec& spec,
                     std::shared_ptr<SimNetworkTuner> tuner)
    : m_name(std::move(name)),
      m_propertySet(spec.propertySet),
      m_enumPinsResult(spec.enumPinsResult),
      m_tuner(std::move(tuner)) {
    for (const SimPinSpec& pin : spec.pins) m_pins.push_back(std::make_shared<SimPin>(pin, this));
}

// Breaks every link before the pins go, so no peer keeps a link to a pin of this filter.
SimFilter::~SimFilter() { DisconnectAll(); }

HResult SimFilter::EnumPins(std::shared_ptr<PinEnum>& pins) {
    pins.reset();
    if (Failed(m_enumPinsResult)) return m_enumPinsResult;
    pins = std::make_shared<SimPinEnum>(m_pins);
    return S_Ok;
}

HResult SimFilter::QueryPropertySet(std::shared_ptr<PropertySet>& control) {
    control = m_propertySet;
    return control ? S_Ok : E_NoInterface;
}

// A filter made without a tuner answers E_NoInterface.
HResult SimFilter::QueryTuner(std::shared_ptr<Tuner>& tuner) {
    tuner = m_tuner;
    return tuner ? S_Ok : E_NoInterface;
}

// Clears the far end of each link first, then this pin's own end.
void SimFilter::DisconnectAll() {
    for (const auto& pin : m_pins) {
        if (auto peer = pin->Peer()) peer->Disconnect();
        pin->Disconnect();
    }
}

}  // namespace veltra::simplatform
