// SPDX-License-Identifier: MIT
// The in-process server's entry points, as COM and regsvr32 call them.
#include <new>

#include "tuner/simfilter/ClassFactory.h"
#include "tuner/simfilter/ModuleRefs.h"
#include "tuner/simfilter/Registration.h"
#include "tuner/simfilter/SimDevices.h"

using namespace veltra::simfilter;

extern "C" {

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const SimTunerDevice* device = FindSimTunerDevice(clsid);
    if (device == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) ClassFactory(*device);
    if (factory == nullptr) return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() { return ModuleCanUnload() ? S_OK : S_FALSE; }

HRESULT STDAPICALLTYPE DllRegisterServer() {
    try {
        return RegisterSimTuners();
    } catch (...) {
        return E_OUTOFMEMORY;  // the texts of the registry values could not be made
    }
}

HRESULT STDAPICALLTYPE DllUnregisterServer() {
    try {
        return UnregisterSimTuners();
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

}  // extern "C"
