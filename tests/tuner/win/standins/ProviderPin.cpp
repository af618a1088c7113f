#include "ProviderPin.h"

#include <cwchar>

#include "Journal.h"
#include "NetworkProvider.h"
#include "SpaceStore.h"

namespace veltra::standins {
namespace {

// KSDATAFORMAT_TYPE_BDA_ANTENNA: what a network provider hands a tuner's input.
constexpr GUID kAntennaType{0x71985F41, 0x1CA1, 0x11D3, {0x9C, 0xC8, 0x00, 0xC0, 0x4F, 0x79, 0x71, 0xE0}};

AM_MEDIA_TYPE AntennaType() {
    AM_MEDIA_TYPE type{};
    type.majortype = kAntennaType;
    type.subtype = GUID_NULL;
    type.formattype = GUID_NULL;
    return type;
}

// "pin name" of {filter class}: how the journal names the other side of a connection.
std::string Describe(IPin& pin) {
    PIN_INFO info{};
    if (FAILED(pin.QueryPinInfo(&info))) return "?";
    info.achName[MAX_PIN_NAME - 1] = L'\0';
    std::string text = Quoted(Utf8(info.achName, std::wcslen(info.achName)));
    CLSID clsid{};
    if (info.pFilter != nullptr) {
        if (SUCCEEDED(info.pFilter->GetClassID(&clsid))) text += " of " + Utf8(GuidText(clsid));
        info.pFilter->Release();
    }
    return text;
}

}  // namespace

HRESULT ProviderPin::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    const bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IPin));
    return simfilter::Hand(known ? static_cast<IPin*>(this) : nullptr, object);
}

ULONG ProviderPin::AddRef() { return m_filter.AddRef(); }
ULONG ProviderPin::Release() { return m_filter.Release(); }

HRESULT ProviderPin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) {
    if (receivePin == nullptr) return E_POINTER;
    PIN_DIRECTION theirs = PINDIR_OUTPUT;
    if (FAILED(receivePin->QueryDirection(&theirs)) || theirs != PINDIR_INPUT) {
        return VFW_E_INVALID_DIRECTION;
    }
    const bool named = type != nullptr && !IsEqualGUID(type->majortype, GUID_NULL);
    if (named && !IsEqualGUID(type->majortype, kAntennaType)) return VFW_E_TYPE_NOT_ACCEPTED;
    {
        std::lock_guard lock(m_filter.Lock());
        if (m_peer) return VFW_E_ALREADY_CONNECTED;
        if (!m_filter.StoppedLocked()) return VFW_E_NOT_STOPPED;
    }
    const AM_MEDIA_TYPE offered = AntennaType();
    const HRESULT hr = receivePin->ReceiveConnection(this, &offered);
    if (FAILED(hr)) return hr;
    {
        std::lock_guard lock(m_filter.Lock());
        m_peer = win::ComPtr<IPin>::Share(receivePin);
    }
    Journal("NetworkProvider.Connect " + Describe(*receivePin));
    return S_OK;
}

HRESULT ProviderPin::ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) { return E_UNEXPECTED; }

HRESULT ProviderPin::Disconnect() {
    win::ComPtr<IPin> peer;
    {
        std::lock_guard lock(m_filter.Lock());
        if (!m_peer) return S_FALSE;
        if (!m_filter.StoppedLocked()) return VFW_E_NOT_STOPPED;
        peer = std::move(m_peer);
    }
    Journal("NetworkProvider.Disconnect");
    return S_OK;  // the peer is let go outside the lock
}

HRESULT ProviderPin::ConnectedTo(IPin** pin) {
    if (pin == nullptr) return E_POINTER;
    std::lock_guard lock(m_filter.Lock());
    *pin = win::ComPtr<IPin>(m_peer).Detach();
    return *pin != nullptr ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT ProviderPin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
    if (type == nullptr) return E_POINTER;
    std::lock_guard lock(m_filter.Lock());
    *type = m_peer ? AntennaType() : AM_MEDIA_TYPE{};
    return m_peer ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT ProviderPin::QueryPinInfo(PIN_INFO* info) {
    if (info == nullptr) return E_POINTER;
    info->pFilter = &m_filter;
    m_filter.AddRef();
    info->dir = PINDIR_OUTPUT;
    std::wcsncpy(info->achName, kProviderPinName, MAX_PIN_NAME - 1);
    info->achName[MAX_PIN_NAME - 1] = L'\0';
    return S_OK;
}

HRESULT ProviderPin::QueryDirection(PIN_DIRECTION* direction) {
    if (direction == nullptr) return E_POINTER;
    *direction = PINDIR_OUTPUT;
    return S_OK;
}

HRESULT ProviderPin::QueryId(LPWSTR* id) {
    if (id == nullptr) return E_POINTER;
    const std::size_t length = std::wcslen(kProviderPinName) + 1;
    *id = static_cast<LPWSTR>(CoTaskMemAlloc(length * sizeof(wchar_t)));
    if (*id == nullptr) return E_OUTOFMEMORY;
    std::wmemcpy(*id, kProviderPinName, length);
    return S_OK;
}

HRESULT ProviderPin::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (type == nullptr) return E_POINTER;
    return IsEqualGUID(type->majortype, kAntennaType) ? S_OK : S_FALSE;
}

HRESULT ProviderPin::EnumMediaTypes(IEnumMediaTypes** types) {
    if (types != nullptr) *types = nullptr;
    return E_NOTIMPL;
}

HRESULT ProviderPin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }
HRESULT ProviderPin::EndOfStream() { return E_UNEXPECTED; }
HRESULT ProviderPin::BeginFlush() { return E_UNEXPECTED; }
HRESULT ProviderPin::EndFlush() { return E_UNEXPECTED; }
HRESULT ProviderPin::NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) { return S_OK; }

}  // namespace veltra::standins
