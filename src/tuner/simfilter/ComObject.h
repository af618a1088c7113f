// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>

#include <unknwn.h>

#include "tuner/simfilter/ModuleRefs.h"

namespace veltra::simfilter {

// The reference count of one of our COM objects; a live object keeps the DLL loaded. The
// object answers QueryInterface itself.
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject() { ObjectCreated(); }
    virtual ~ComObject() { ObjectDestroyed(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

// Hands out `object` as the interface asked for (one reference), or E_NOINTERFACE.
inline HRESULT Hand(IUnknown* object, void** out) {
    *out = object;
    if (object == nullptr) return E_NOINTERFACE;
    object->AddRef();
    return S_OK;
}

// QueryInterface of an object that offers one interface besides IUnknown.
template <class Interface>
HRESULT HandOnly(Interface* self, REFIID iid, void** out) {
    if (out == nullptr) return E_POINTER;
    const bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Interface));
    return Hand(known ? self : nullptr, out);
}

}  // namespace veltra::simfilter
