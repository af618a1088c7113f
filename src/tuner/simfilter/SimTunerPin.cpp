// SPDX-License-Identifier: MIT
#include "tuner/simfilter/SimTunerPin.h"

#include "tuner/simfilter/KsBridge.h"
#include "tuner/simfilter/SimTunerFilter.h"

namespace veltra::simfilter {
namespace {

// What the output pins offer when the other side names no type: an MPEG-2 transport stream.
constexpr GUID kStreamMajorType{0xE436EB83, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
constexpr GUID kTransportSubtype{0xE06D8023, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};

// Inputs offer nothing, so they take what the other side proposes; outputs offer fixed-size
// samples of 188 bytes, the size of one MPEG-2 transport stream packet.
std::optional<AM_MEDIA_TYPE> OfferedType(PinDirection direction) {
    if (direction != PinDirection::Output) return std::nullopt;
    AM_MEDIA_TYPE type{};
    type.majortype = kStreamMajorType;
    type.subtype = kTransportSubtype;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = 188;
    return type;
}

}  // namespace

// The filter is passed to FilterPin twice, and the spec's direction is mapped onto the DirectShow
// pin direction; the pin's driver comes from its own spec, not the filter's.
SimTunerPin::SimTunerPin(SimTunerFilter& filter, const graph::PinSpec& spec)
    : FilterPin(filter, filter, spec.name,
                spec.direction == PinDirection::Output ? PINDIR_OUTPUT : PINDIR_INPUT,
                OfferedType(spec.direction)),
      m_driver(spec.propertySet) {}

// IKsPropertySet is answered here only for a pin with a driver, such as a PCI-style tuner's
// Input0; every other interface, and this one on a driverless pin, goes to FilterPin.
HRESULT SimTunerPin::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    const bool ks = m_driver != nullptr && IsEqualIID(iid, __uuidof(IKsPropertySet));
    if (ks) return Hand(static_cast<IKsPropertySet*>(this), object);
    return FilterPin::QueryInterface(iid, object);
}

// Reached only through the interface QueryInterface gives on a pin with a driver; each of these
// calls is passed to the bridge with this pin's driver.
HRESULT SimTunerPin::Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength, LPVOID data,
                         DWORD dataLength) {
    return KsSet(*m_driver, set, id, instance, instanceLength, data, dataLength);
}

HRESULT SimTunerPin::Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength, LPVOID data,
                         DWORD dataLength, DWORD* returned) {
    return KsGet(*m_driver, set, id, instance, instanceLength, data, dataLength, returned);
}

HRESULT SimTunerPin::QuerySupported(REFGUID set, DWORD id, DWORD* support) {
    return KsQuerySupported(*m_driver, set, id, support);
}

}  // namespace veltra::simfilter
