#include "tuner/simfilter/SimTunerPin.h"

#include <cwchar>

#include "tuner/simfilter/Enumerators.h"
#include "tuner/simfilter/KsBridge.h"
#include "tuner/simfilter/SimTunerFilter.h"

namespace veltra::simfilter {
namespace {

// What the output pins offer when the other side names no type: an MPEG-2 transport stream.
constexpr GUID kStreamMajorType{0xE436EB83, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
constexpr GUID kTransportSubtype{0xE06D8023, 0xDB46, 0x11CF, {0xB4, 0xD1, 0x00, 0x80, 0x5F, 0x6C, 0xBB, 0xEA}};

// The type without its format block, which nothing here reads.
AM_MEDIA_TYPE PlainType(const AM_MEDIA_TYPE& type) {
    AM_MEDIA_TYPE plain = type;
    plain.cbFormat = 0;
    plain.pbFormat = nullptr;
    plain.pUnk = nullptr;
    return plain;
}

AM_MEDIA_TYPE OfferedType() {
    AM_MEDIA_TYPE type{};
    type.majortype = kStreamMajorType;
    type.subtype = kTransportSubtype;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = 188;
    return type;
}

}  // namespace

SimTunerPin::SimTunerPin(SimTunerFilter& filter, const simplatform::SimPinSpec& spec)
    : m_filter(filter),
      m_name(spec.name),
      m_direction(spec.direction == PinDirection::Output ? PINDIR_OUTPUT : PINDIR_INPUT),
      m_driver(spec.propertySet) {}

HRESULT SimTunerPin::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IPin))) {
        return Hand(static_cast<IPin*>(this), object);
    }
    const bool ks = m_driver != nullptr && IsEqualIID(iid, __uuidof(IKsPropertySet));
    return Hand(ks ? static_cast<IKsPropertySet*>(this) : nullptr, object);
}

ULONG SimTunerPin::AddRef() { return m_filter.AddRef(); }
ULONG SimTunerPin::Release() { return m_filter.Release(); }

HRESULT SimTunerPin::MayConnect(IPin* other, PIN_DIRECTION ownSide) {
    if (m_direction != ownSide) return E_UNEXPECTED;
    PIN_DIRECTION theirs = ownSide;
    if (FAILED(other->QueryDirection(&theirs)) || theirs == ownSide) return VFW_E_INVALID_DIRECTION;
    std::lock_guard lock(m_filter.Lock());
    if (m_peer) return VFW_E_ALREADY_CONNECTED;
    return m_filter.StoppedLocked() ? S_OK : VFW_E_NOT_STOPPED;
}

void SimTunerPin::Connected(IPin* peer, const AM_MEDIA_TYPE& type) {
    std::lock_guard lock(m_filter.Lock());
    m_peer = win::ComPtr<IPin>::Share(peer);
    m_type = PlainType(type);
}

HRESULT SimTunerPin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) {
    if (receivePin == nullptr) return E_POINTER;
    if (const HRESULT hr = MayConnect(receivePin, PINDIR_OUTPUT); FAILED(hr)) return hr;
    // A partial type naming another kind of data is not ours to offer.
    const bool named = type != nullptr && !IsEqualGUID(type->majortype, GUID_NULL);
    if (named && !IsEqualGUID(type->majortype, kStreamMajorType)) return VFW_E_TYPE_NOT_ACCEPTED;
    const AM_MEDIA_TYPE offered = OfferedType();
    const HRESULT hr = receivePin->ReceiveConnection(this, &offered);
    if (FAILED(hr)) return hr;
    Connected(receivePin, offered);
    return S_OK;
}

HRESULT SimTunerPin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    if (connector == nullptr || type == nullptr) return E_POINTER;
    if (const HRESULT hr = MayConnect(connector, PINDIR_INPUT); FAILED(hr)) return hr;
    Connected(connector, *type);
    return S_OK;
}

HRESULT SimTunerPin::Disconnect() {
    win::ComPtr<IPin> peer;
    {
        std::lock_guard lock(m_filter.Lock());
        if (!m_peer) return S_FALSE;
        if (!m_filter.StoppedLocked()) return VFW_E_NOT_STOPPED;
        peer = std::move(m_peer);
        m_type = AM_MEDIA_TYPE{};
    }
    return S_OK;  // the peer is let go outside the lock: it may be the last hold on its filter
}

HRESULT SimTunerPin::ConnectedTo(IPin** pin) {
    if (pin == nullptr) return E_POINTER;
    std::lock_guard lock(m_filter.Lock());
    *pin = win::ComPtr<IPin>(m_peer).Detach();
    return *pin != nullptr ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT SimTunerPin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
    if (type == nullptr) return E_POINTER;
    std::lock_guard lock(m_filter.Lock());
    *type = m_peer ? m_type : AM_MEDIA_TYPE{};
    return m_peer ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT SimTunerPin::QueryPinInfo(PIN_INFO* info) {
    if (info == nullptr) return E_POINTER;
    info->pFilter = &m_filter;
    m_filter.AddRef();
    info->dir = m_direction;
    std::wcsncpy(info->achName, m_name.c_str(), MAX_PIN_NAME - 1);
    info->achName[MAX_PIN_NAME - 1] = L'\0';
    return S_OK;
}

HRESULT SimTunerPin::QueryDirection(PIN_DIRECTION* direction) {
    if (direction == nullptr) return E_POINTER;
    *direction = m_direction;
    return S_OK;
}

HRESULT SimTunerPin::QueryId(LPWSTR* id) {
    if (id == nullptr) return E_POINTER;
    const std::size_t bytes = (m_name.size() + 1) * sizeof(wchar_t);
    *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (*id == nullptr) return E_OUTOFMEMORY;
    std::wmemcpy(*id, m_name.c_str(), m_name.size() + 1);
    return S_OK;
}

HRESULT SimTunerPin::QueryAccept(const AM_MEDIA_TYPE* type) { return type ? S_OK : E_POINTER; }

HRESULT SimTunerPin::EnumMediaTypes(IEnumMediaTypes** types) {
    if (types == nullptr) return E_POINTER;
    *types = new (std::nothrow) NoMediaTypes();
    return *types != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SimTunerPin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }
HRESULT SimTunerPin::EndOfStream() { return S_OK; }
HRESULT SimTunerPin::BeginFlush() { return S_OK; }
HRESULT SimTunerPin::EndFlush() { return S_OK; }
HRESULT SimTunerPin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) { return S_OK; }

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
