// SPDX-License-Identifier: MIT
#pragma once

#include <oaidl.h>

#include "tuner/simfilter/ComObject.h"

namespace veltra::standins {

using simfilter::ComObject;
using simfilter::Hand;

// A COM object of the tuning model: its interfaces derive from IDispatch, which nothing here
// calls by name, so late binding is refused.
template <class Interface>
class Dispatched : public ComObject<Interface> {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count != nullptr) *count = 0;
        return count != nullptr ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                     EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
};

// A BSTR copy of `text` for an out parameter.
inline HRESULT GiveText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

inline std::wstring TextOf(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : L""; }

// A plain value for an out parameter.
template <class T>
HRESULT GiveValue(const T& value, T* out) {
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
}

// What a stand-in does not offer: an empty out parameter and E_NOTIMPL.
template <class Out>
HRESULT NotOffered(Out** out) {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
}

}  // namespace veltra::standins
