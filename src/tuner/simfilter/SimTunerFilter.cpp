// SPDX-License-Identifier: MIT
#include "tuner/simfilter/SimTunerFilter.h"

#include "tuner/simfilter/Enumerators.h"
#include "tuner/simfilter/KsBridge.h"

namespace veltra::simfilter {

// Keeps the device's filter-level driver, null when the device has none, and makes one pin per
// spec in the spec's order, which is the order EnumPins reports.
SimTunerFilter::SimTunerFilter(const CLSID& clsid, const simplatform::SimDeviceSpec& device)
    : FilterBase(clsid), m_driver(device.filter.propertySet) {
    for (const graph::PinSpec& pin : device.filter.pins) {
        m_pins.push_back(std::make_unique<SimTunerPin>(*this, pin));
    }
}

// The filter's own interfaces come first; IKsPropertySet is handed out only when there is a
// driver, and every other interface reaches Hand with null.
HRESULT SimTunerFilter::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsFilterInterface(iid)) return Hand(static_cast<IBaseFilter*>(this), object);
    const bool ks = m_driver != nullptr && IsEqualIID(iid, __uuidof(IKsPropertySet));
    return Hand(ks ? static_cast<IKsPropertySet*>(this) : nullptr, object);
}

// The enumerator gets the pins as raw pointers in construction order; a failed allocation leaves
// *pins null and gives E_OUTOFMEMORY.
HRESULT SimTunerFilter::EnumPins(IEnumPins** pins) {
    if (pins == nullptr) return E_POINTER;
    std::vector<IPin*> list;
    for (const auto& pin : m_pins) list.push_back(pin.get());
    *pins = new (std::nothrow) PinEnumerator(*this, std::move(list));
    return *pins != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The first pin whose name equals id is returned with a reference added for the caller; when none
// matches, *pin stays null and the answer is VFW_E_NOT_FOUND.
HRESULT SimTunerFilter::FindPin(LPCWSTR id, IPin** pin) {
    if (id == nullptr || pin == nullptr) return E_POINTER;
    *pin = nullptr;
    for (const auto& candidate : m_pins) {
        if (candidate->Name() == id) {
            *pin = candidate.get();
            (*pin)->AddRef();
            return S_OK;
        }
    }
    return VFW_E_NOT_FOUND;
}

// These three are reached only through the IKsPropertySet that QueryInterface hands out when
// m_driver is set; each passes the call to the bridge unchanged.
HRESULT SimTunerFilter::Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                            LPVOID data, DWORD dataLength) {
    return KsSet(*m_driver, set, id, instance, instanceLength, data, dataLength);
}

HRESULT SimTunerFilter::Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                            LPVOID data, DWORD dataLength, DWORD* returned) {
    return KsGet(*m_driver, set, id, instance, instanceLength, data, dataLength, returned);
}

HRESULT SimTunerFilter::QuerySupported(REFGUID set, DWORD id, DWORD* support) {
    return KsQuerySupported(*m_driver, set, id, support);
}

}  // namespace veltra::simfilter
