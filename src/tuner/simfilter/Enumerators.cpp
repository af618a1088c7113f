// SPDX-License-Identifier: MIT
#include "tuner/simfilter/Enumerators.h"

#include <utility>

namespace veltra::simfilter {

// The enumerator takes its own reference on the filter and releases it in the destructor. The pins
// share the filter's count, so the raw pointers in m_pins stay valid while the enumerator lives.
PinEnumerator::PinEnumerator(IBaseFilter& filter, std::vector<IPin*> pins, ULONG position)
    : m_filter(filter), m_pins(std::move(pins)), m_position(position) {
    m_filter.AddRef();
}

PinEnumerator::~PinEnumerator() { m_filter.Release(); }

HRESULT PinEnumerator::QueryInterface(REFIID iid, void** object) {
    return HandOnly<IEnumPins>(this, iid, object);
}

HRESULT PinEnumerator::Next(ULONG count, IPin** pins, ULONG* fetched) {
    // `fetched` may be null only when a single item is asked for.
    if (pins == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    std::lock_guard lock(m_mutex);
    ULONG given = 0;
    // Copies pins from the current position until `count` are given or the list ends. Each pin
    // handed out gets an AddRef that the caller owns.
    for (; given < count && m_position < static_cast<ULONG>(m_pins.size()); ++given, ++m_position) {
        pins[given] = m_pins[m_position];
        pins[given]->AddRef();
    }
    if (fetched != nullptr) *fetched = given;
    // If fewer are given than asked, the result is S_FALSE: asking for 3 with 2 left gives
    // *fetched = 2.
    return given == count ? S_OK : S_FALSE;
}

HRESULT PinEnumerator::Skip(ULONG count) {
    std::lock_guard lock(m_mutex);
    // The position never moves past the end: with 2 left, Skip(5) advances by 2 and returns
    // S_FALSE.
    const ULONG left = static_cast<ULONG>(m_pins.size()) - m_position;
    m_position += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
}

HRESULT PinEnumerator::Reset() {
    std::lock_guard lock(m_mutex);
    m_position = 0;
    return S_OK;
}

HRESULT PinEnumerator::Clone(IEnumPins** copy) {
    if (copy == nullptr) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *copy = new PinEnumerator(m_filter, m_pins, m_position);
    return S_OK;
}

HRESULT NoMediaTypes::QueryInterface(REFIID iid, void** object) {
    return HandOnly<IEnumMediaTypes>(this, iid, object);
}

HRESULT NoMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) {
    if (types == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    if (fetched != nullptr) *fetched = 0;
    // No type is ever handed out, so any request for at least one type ends with S_FALSE and
    // *fetched = 0.
    return count == 0 ? S_OK : S_FALSE;
}

HRESULT NoMediaTypes::Skip(ULONG count) { return count == 0 ? S_OK : S_FALSE; }

HRESULT NoMediaTypes::Reset() { return S_OK; }

HRESULT NoMediaTypes::Clone(IEnumMediaTypes** copy) {
    if (copy == nullptr) return E_POINTER;
    *copy = new NoMediaTypes();
    return S_OK;
}

}  // namespace veltra::simfilter
