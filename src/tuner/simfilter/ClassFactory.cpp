// SPDX-License-Identifier: MIT
#include "tuner/simfilter/ClassFactory.h"

#include <new>

#include "tuner/simfilter/SimTunerFilter.h"

namespace veltra::simfilter {

HRESULT ClassFactory::QueryInterface(REFIID iid, void** object) {
    return HandOnly<IClassFactory>(this, iid, object);
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    // The out pointer is cleared first, so every failure after this returns a null object.
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    SimTunerFilter* filter = nullptr;
    try {
        // A device is built for every filter, so filters made by one factory share no drivers. An
        // empty result gives CLASS_E_CLASSNOTAVAILABLE.
        const auto device = BuildSimTunerDevice(m_device);
        if (!device) return CLASS_E_CLASSNOTAVAILABLE;
        filter = new SimTunerFilter(m_device.clsid, *device);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;  // no exception may cross the interface
    }
    // The interface asked for decides the result. An unsupported iid gives the failure from
    // QueryInterface.
    const HRESULT hr = filter->QueryInterface(iid, object);
    filter->Release();  // the caller's reference, if any, is the one left
    return hr;
}

HRESULT ClassFactory::LockServer(BOOL lock) {
    LockModule(lock != FALSE);
    return S_OK;
}

}  // namespace veltra::simfilter
