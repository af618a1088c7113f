#pragma once

#include "core/win/ComPtr.h"
#include "tuner/simfilter/ComObject.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::standins {

class NetworkProvider;

// The network provider's output pin. It lives inside its filter and shares its reference count;
// it offers the broadcast antenna type and connects to any input pin that takes it.
class ProviderPin final : public IPin {
public:
    explicit ProviderPin(NetworkProvider& filter) : m_filter(filter) {}
    ProviderPin(const ProviderPin&) = delete;
    ProviderPin& operator=(const ProviderPin&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override;
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override;
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop,
                                         double rate) override;

private:
    NetworkProvider& m_filter;
    win::ComPtr<IPin> m_peer;  // guarded by the filter's lock
};

// The name of the provider's one pin.
inline constexpr const wchar_t* kProviderPinName = L"Antenna Out";

}  // namespace veltra::standins
