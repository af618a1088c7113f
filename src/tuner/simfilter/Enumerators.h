// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <vector>

#include "tuner/simfilter/ComObject.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::simfilter {

// A filter's pins in their fixed order (pins that live inside the filter). It holds a reference
// to the filter while it lives.
class PinEnumerator final : public ComObject<IEnumPins> {
public:
    PinEnumerator(IBaseFilter& filter, std::vector<IPin*> pins, ULONG position = 0);
    ~PinEnumerator() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IPin** pins, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumPins** copy) override;

private:
    IBaseFilter& m_filter;
    const std::vector<IPin*> m_pins;
    std::mutex m_mutex;
    ULONG m_position;
};

// The media types a pin prefers: none. Our pins take whatever the other side proposes.
class NoMediaTypes final : public ComObject<IEnumMediaTypes> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** copy) override;
};

}  // namespace veltra::simfilter
