// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "core/win/ComPtr.h"
#include "tuner/simfilter/FilterBase.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::simfilter {

// A pin of one of our filters. It lives inside its filter and shares its reference count and
// lock. It connects to any pin of the other direction; an output pin offers `offered` when the
// other side names no type, and refuses a type of another kind. No data ever flows.
class FilterPin : public IPin {
public:
    FilterPin(IBaseFilter& filter, FilterState& state, std::wstring name, PIN_DIRECTION direction,
              std::optional<AM_MEDIA_TYPE> offered = std::nullopt);
    virtual ~FilterPin() = default;
    FilterPin(const FilterPin&) = delete;
    FilterPin& operator=(const FilterPin&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return m_filter.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_filter.Release(); }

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

    const std::wstring& Name() const { return m_name; }

private:
    // Checks common to both sides of a connection; S_OK when this pin may take `other`.
    HRESULT MayConnect(IPin* other, PIN_DIRECTION ownSide);
    void Connected(IPin* peer, const AM_MEDIA_TYPE& type);

    IBaseFilter& m_filter;
    FilterState& m_state;
    std::wstring m_name;
    PIN_DIRECTION m_direction;
    std::optional<AM_MEDIA_TYPE> m_offered;
    win::ComPtr<IPin> m_peer;  // guarded by the filter's lock
    AM_MEDIA_TYPE m_type{};    // without a format block; guarded likewise
};

}  // namespace veltra::simfilter
