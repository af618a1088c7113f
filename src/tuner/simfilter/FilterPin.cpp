// SPDX-License-Identifier: MIT
#include "tuner/simfilter/FilterPin.h"

#include <cwchar>
#include <new>

#include "tuner/simfilter/Enumerators.h"

namespace veltra::simfilter {
namespace {

// The type without its format block, which nothing here reads.
AM_MEDIA_TYPE PlainType(const AM_MEDIA_TYPE& type) {
    // Copies the type but clears the format block and pUnk pointers. The stored copy then points
    // at nothing the caller owns and needs no freeing when replaced or cleared.
    AM_MEDIA_TYPE plain = type;
    plain.cbFormat = 0;
    plain.pbFormat = nullptr;
    plain.pUnk = nullptr;
    return plain;
}

}  // namespace

// The filter and state references are not counted; the pin lives inside the filter, so both
// outlive it.
FilterPin::FilterPin(IBaseFilter& filter, FilterState& state, std::wstring name,
                     PIN_DIRECTION direction, std::optional<AM_MEDIA_TYPE> offered)
    : m_filter(filter),
      m_state(state),
      m_name(std::move(name)),
      m_direction(direction),
      m_offered(offered) {}

HRESULT FilterPin::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // The pin answers as itself only for IUnknown and IPin. The reference that Hand adds lands on
    // the filter's count.
    const bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IPin));
    return Hand(known ? static_cast<IPin*>(this) : nullptr, object);
}

HRESULT FilterPin::MayConnect(IPin* other, PIN_DIRECTION ownSide) {
    // Each pin takes part on one side only. An input pin asked to Connect, or an output pin asked
    // to ReceiveConnection, gets E_UNEXPECTED.
    if (m_direction != ownSide) return E_UNEXPECTED;
    PIN_DIRECTION theirs = ownSide;
    // The peer's direction is read before the lock is taken. If it cannot be read, or equals ours,
    // the connection is refused.
    if (FAILED(other->QueryDirection(&theirs)) || theirs == ownSide) return VFW_E_INVALID_DIRECTION;
    // Under the filter's lock, a pin may connect only when it has no peer and the filter is
    // stopped.
    std::lock_guard lock(m_state.Lock());
    if (m_peer) return VFW_E_ALREADY_CONNECTED;
    return m_state.StoppedLocked() ? S_OK : VFW_E_NOT_STOPPED;
}

void FilterPin::Connected(IPin* peer, const AM_MEDIA_TYPE& type) {
    std::lock_guard lock(m_state.Lock());
    // Keeps a counted reference on the peer until Disconnect.
    m_peer = win::ComPtr<IPin>::Share(peer);
    m_type = PlainType(type);
}

HRESULT FilterPin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) {
    if (receivePin == nullptr) return E_POINTER;
    if (const HRESULT hr = MayConnect(receivePin, PINDIR_OUTPUT); FAILED(hr)) return hr;
    // An output pin built without an offered type cannot start a connection.
    if (!m_offered) return E_UNEXPECTED;
    // A partial type naming another kind of data is not ours to offer.
    const bool named = type != nullptr && !IsEqualGUID(type->majortype, GUID_NULL);
    if (named && !IsEqualGUID(type->majortype, m_offered->majortype)) return VFW_E_TYPE_NOT_ACCEPTED;
    // Only the major type of the caller's partial type is checked; the offered type is always what
    // is proposed.
    const HRESULT hr = receivePin->ReceiveConnection(this, &*m_offered);
    if (FAILED(hr)) return hr;
    // The connection is recorded only after the peer accepts, so a refused proposal leaves this
    // pin unconnected.
    Connected(receivePin, *m_offered);
    return S_OK;
}

HRESULT FilterPin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    if (connector == nullptr || type == nullptr) return E_POINTER;
    if (const HRESULT hr = MayConnect(connector, PINDIR_INPUT); FAILED(hr)) return hr;
    // The input side accepts whatever type the connector proposes, without looking at it.
    Connected(connector, *type);
    return S_OK;
}

HRESULT FilterPin::Disconnect() {
    win::ComPtr<IPin> peer;
    {
        std::lock_guard lock(m_state.Lock());
        // Disconnecting an unconnected pin gives S_FALSE rather than an error. A connected pin may
        // be cut only while the filter is stopped.
        if (!m_peer) return S_FALSE;
        if (!m_state.StoppedLocked()) return VFW_E_NOT_STOPPED;
        peer = std::move(m_peer);
        m_type = AM_MEDIA_TYPE{};
    }
    return S_OK;  // the peer is let go outside the lock: it may be the last hold on its filter
}

HRESULT FilterPin::ConnectedTo(IPin** pin) {
    if (pin == nullptr) return E_POINTER;
    std::lock_guard lock(m_state.Lock());
    *pin = win::ComPtr<IPin>(m_peer).Detach();
    return *pin != nullptr ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT FilterPin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
    if (type == nullptr) return E_POINTER;
    std::lock_guard lock(m_state.Lock());
    *type = m_peer ? m_type : AM_MEDIA_TYPE{};
    return m_peer ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT FilterPin::QueryPinInfo(PIN_INFO* info) {
    if (info == nullptr) return E_POINTER;
    // The filter pointer given out carries a counted reference for the caller to release.
    info->pFilter = &m_filter;
    m_filter.AddRef();
    info->dir = m_direction;
    // Names longer than MAX_PIN_NAME - 1 characters are cut, and the last slot is always the
    // terminator.
    std::wcsncpy(info->achName, m_name.c_str(), MAX_PIN_NAME - 1);
    info->achName[MAX_PIN_NAME - 1] = L'\0';
    return S_OK;
}

HRESULT FilterPin::QueryDirection(PIN_DIRECTION* direction) {
    if (direction == nullptr) return E_POINTER;
    *direction = m_direction;
    return S_OK;
}

HRESULT FilterPin::QueryId(LPWSTR* id) {
    if (id == nullptr) return E_POINTER;
    // The id is the pin name plus its terminator, in CoTaskMem memory the caller frees. A
    // 3-character name takes 8 bytes.
    const std::size_t bytes = (m_name.size() + 1) * sizeof(wchar_t);
    *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (*id == nullptr) return E_OUTOFMEMORY;
    std::wmemcpy(*id, m_name.c_str(), m_name.size() + 1);
    return S_OK;
}

// Any type is accepted; only a null pointer is refused.
HRESULT FilterPin::QueryAccept(const AM_MEDIA_TYPE* type) { return type ? S_OK : E_POINTER; }

HRESULT FilterPin::EnumMediaTypes(IEnumMediaTypes** types) {
    if (types == nullptr) return E_POINTER;
    *types = new (std::nothrow) NoMediaTypes();
    return *types != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT FilterPin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }
// No data flows, so the streaming notifications do nothing and succeed.
HRESULT FilterPin::EndOfStream() { return S_OK; }
HRESULT FilterPin::BeginFlush() { return S_OK; }
HRESULT FilterPin::EndFlush() { return S_OK; }
HRESULT FilterPin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) { return S_OK; }

}  // namespace veltra::simfilter
