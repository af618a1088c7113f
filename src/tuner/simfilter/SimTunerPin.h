#pragma once

#include <memory>
#include <string>

#include "core/PropertySet.h"
#include "tuner/simplatform/SimMachineConfig.h"
#include "core/win/ComPtr.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::simfilter {

class SimTunerFilter;

// A pin of a simulated tuner filter. It lives inside its filter and shares its reference
// count. It connects to any pin of the other direction, whatever the media type, so that a
// network provider or a capture filter can be put next to it; no data ever flows.
class SimTunerPin final : public IPin, public IKsPropertySet {
public:
    SimTunerPin(SimTunerFilter& filter, const simplatform::SimPinSpec& spec);
    SimTunerPin(const SimTunerPin&) = delete;
    SimTunerPin& operator=(const SimTunerPin&) = delete;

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

    HRESULT STDMETHODCALLTYPE Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength) override;
    HRESULT STDMETHODCALLTYPE Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength, DWORD* returned) override;
    HRESULT STDMETHODCALLTYPE QuerySupported(REFGUID set, DWORD id, DWORD* support) override;

    const std::wstring& Name() const { return m_name; }

private:
    // Checks common to both sides of a connection; S_OK when this pin may take `other`.
    HRESULT MayConnect(IPin* other, PIN_DIRECTION ownSide);
    void Connected(IPin* peer, const AM_MEDIA_TYPE& type);

    SimTunerFilter& m_filter;
    std::wstring m_name;
    PIN_DIRECTION m_direction;
    std::shared_ptr<PropertySet> m_driver;  // none: the pin has no property interface
    win::ComPtr<IPin> m_peer;               // guarded by the filter's lock
    AM_MEDIA_TYPE m_type{};                 // without a format block; guarded likewise
};

}  // namespace veltra::simfilter
