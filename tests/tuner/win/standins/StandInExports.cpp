// SPDX-License-Identifier: MIT
// The stand-ins' in-process server: class objects, and registration under the system's class
// ids, in a test prefix only.
#include <array>
#include <new>
#include <string>

#include "DvbsTuningSpace.h"
#include "NetworkProvider.h"
#include "SpaceStore.h"
#include "StandInClasses.h"
#include "TuningObjects.h"
#include "TuningSpaceContainer.h"
#include "tuner/simfilter/ModuleRefs.h"

namespace veltra::standins {
namespace {

// One registered class: its id, the text written as its class key's default value, and a maker
// that returns the new object as IUnknown, or null when out of memory.
struct StandInClass {
    const CLSID* clsid;
    const wchar_t* name;
    IUnknown* (*make)();
};

// Converting through Interface picks one base on the way to IUnknown, which avoids an ambiguous
// conversion in classes with several COM bases. A null from nothrow new stays null.
template <class T, class Interface>
IUnknown* Make() {
    return static_cast<Interface*>(new (std::nothrow) T());
}

// The same four entries drive Find, registration and unregistration. The network provider is
// registered under the DVB-S network type id.
const std::array<StandInClass, 4> kClasses{{
    {&kSystemTuningSpacesClsid, L"Veltra test stand-in: tuning-space store",
     &Make<TuningSpaceContainer, ITuningSpaceContainer>},
    {&kDvbsTuningSpaceClsid, L"Veltra test stand-in: DVB-S tuning space",
     &Make<DvbsTuningSpace, IDVBSTuningSpace>},
    {&kDvbsLocatorClsid, L"Veltra test stand-in: DVB-S locator", &Make<DvbsLocator, IDVBSLocator>},
    {&kDvbsNetworkProviderClsid, L"Veltra test stand-in: DVB-S network provider",
     &Make<NetworkProvider, IBaseFilter>},
}};

// Searches the four entries in order and returns null for any other class id.
const StandInClass* Find(REFCLSID clsid) {
    for (const StandInClass& entry : kClasses) {
        if (IsEqualCLSID(*entry.clsid, clsid)) return &entry;
    }
    return nullptr;
}

class Factory final : public simfilter::ComObject<IClassFactory> {
public:
    // Keeps a reference into kClasses, a namespace-scope array that lives as long as the module.
    explicit Factory(const StandInClass& entry) : m_entry(entry) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return simfilter::HandOnly<IClassFactory>(this, iid, object);
    }
    // *object is cleared first so every failure leaves it null, and aggregation is refused. The
    // maker's reference is released after QueryInterface, so on success the caller holds the
    // object's reference.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        IUnknown* made = m_entry.make();
        if (made == nullptr) return E_OUTOFMEMORY;
        const HRESULT hr = made->QueryInterface(iid, object);
        made->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        // Forwards to the module count that DllCanUnloadNow reads through ModuleCanUnload.
        simfilter::LockModule(lock != FALSE);
        return S_OK;
    }

private:
    const StandInClass& m_entry;
};

// Finds this DLL from an address inside it, without taking a reference. An empty path means the
// call failed or the name did not fit in MAX_PATH.
std::wstring ModulePath() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModulePath), &module);
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(path, length);
}

std::wstring ClassKey(const CLSID& clsid) { return L"CLSID\\" + GuidText(clsid); }

// Creates the key under HKEY_CLASSES_ROOT, sets its default value and, when a model is given, its
// ThreadingModel. The key is closed whenever it opened, and the first error is returned.
LONG WriteDefault(const std::wstring& path, const std::wstring& value, const wchar_t* model) {
    HKEY key = nullptr;
    LONG error = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE,
                                 nullptr, &key, nullptr);
    if (error != ERROR_SUCCESS) return error;
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    error = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    if (error == ERROR_SUCCESS && model != nullptr) {
        error = RegSetValueExW(key, L"ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model),
                               static_cast<DWORD>((wcslen(model) + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
    return error;
}

HRESULT Register(const StandInClass& entry, const std::wstring& module) {
    const std::wstring key = ClassKey(*entry.clsid);
    LONG error = WriteDefault(key, entry.name, nullptr);
    // InprocServer32 is written only after the class key succeeded. The "Both" model lets objects
    // be made in any apartment.
    if (error == ERROR_SUCCESS) error = WriteDefault(key + L"\\InprocServer32", module, L"Both");
    return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error);
}

HRESULT Unregister(const CLSID& clsid) {
    // The whole class key is deleted. A key that is already gone counts as success, so
    // unregistering twice still returns S_OK.
    const LONG error = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(clsid).c_str());
    const bool gone = error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND ||
                      error == ERROR_PATH_NOT_FOUND;
    return gone ? S_OK : HRESULT_FROM_WIN32(error);
}

}  // namespace
}  // namespace veltra::standins

using namespace veltra::standins;

extern "C" {

// Each call makes a new factory, and the local reference is released after QueryInterface. On
// success, the caller holds the factory's reference.
HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const StandInClass* entry = Find(clsid);
    if (entry == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) Factory(*entry);
    if (factory == nullptr) return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(iid, object);
    factory->Release();
    return hr;
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return veltra::simfilter::ModuleCanUnload() ? S_OK : S_FALSE;
}

// Registers every stand-in; the store keeps what it holds.
HRESULT STDAPICALLTYPE DllRegisterServer() {
    const std::wstring module = ModulePath();
    // An empty module path stops the call before anything is written.
    if (module.empty()) return E_UNEXPECTED;
    HRESULT result = S_OK;
    for (const StandInClass& entry : kClasses) {
        const HRESULT hr = Register(entry, module);
        // Every class is still attempted after a failure; result keeps the first failing HRESULT.
        if (SUCCEEDED(result)) result = hr;
    }
    return result;
}

// Removes every stand-in and empties the store: the prefix is as wine made it.
HRESULT STDAPICALLTYPE DllUnregisterServer() {
    HRESULT result = S_OK;
    for (const StandInClass& entry : kClasses) {
        const HRESULT hr = Unregister(*entry.clsid);
        if (SUCCEEDED(result)) result = hr;
    }
    // The store is emptied even when a class failed to unregister.
    ClearSpaces();
    return result;
}

// Removes the network provider's stand-in only, for a machine that lacks just the provider.
HRESULT STDAPICALLTYPE UnregisterNetworkProvider() { return Unregister(kDvbsNetworkProviderClsid); }

}  // extern "C"
