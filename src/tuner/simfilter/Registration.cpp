// SPDX-License-Identifier: MIT
#include "tuner/simfilter/Registration.h"

#include <string>

#include "core/win/ComPtr.h"
#include "core/win/ComScope.h"
#include "tuner/PlatformIds.h"
#include "tuner/simfilter/SimDevices.h"
#include "tuner/win/DirectShowHeaders.h"
#include "tuner/win/WinTypes.h"

namespace veltra::simfilter {
namespace {

// CLSID_FilterMapper2, the platform's filter registrar.
constexpr GUID kFilterMapper2{0xCDA42200, 0xBD88, 0x11D0, {0xBD, 0x4E, 0x00, 0xA0, 0xC9, 0x11, 0xCE, 0x86}};

// Registry calls return Win32 codes. ERROR_SUCCESS maps to S_OK, and any other code to its
// HRESULT.
HRESULT FromWin32(LONG error) { return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error); }

// A missing key or path counts as already removed, so unregistering twice still succeeds.
bool IsGone(HRESULT hr) {
    return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ||
           hr == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
}

std::wstring ModulePath() {
    HMODULE module = nullptr;
    // Finds the handle of the module holding this function, without adding a reference. The
    // registered path is therefore this DLL, not the host process.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModulePath), &module);
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // When the path does not fit, GetModuleFileNameW truncates it and returns the buffer size.
        // The buffer is then doubled and the call repeated: 260, then 520, and so on.
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        // A failure gives an empty path, which RegisterSimTuners reports as E_UNEXPECTED.
        if (length == 0) return L"";
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

std::wstring ClassKey(const CLSID& clsid) {
    wchar_t text[40] = {};
    StringFromGUID2(clsid, text, 40);
    return std::wstring(L"CLSID\\") + text;
}

LONG SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
    // REG_SZ sizes are in bytes and include the terminator, so "Both" takes 10 bytes.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
}

// Creates `path` under the classes root and sets its default value.
LONG WriteKey(const std::wstring& path, const std::wstring& value, HKEY* keep = nullptr) {
    HKEY key = nullptr;
    LONG error = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE,
                                 nullptr, &key, nullptr);
    // If the key cannot be created, there is no handle to close.
    if (error != ERROR_SUCCESS) return error;
    error = SetText(key, nullptr, value);
    // The handle is passed out only when the caller asked for it and the default value was
    // written; in every other case it is closed here.
    if (keep != nullptr && error == ERROR_SUCCESS) {
        *keep = key;
    } else {
        RegCloseKey(key);
    }
    return error;
}

HRESULT WriteClass(const SimTunerDevice& device, const std::wstring& modulePath) {
    const std::wstring classKey = ClassKey(device.clsid);
    // Each step runs only if the one before succeeded, so the first Win32 error is the one
    // returned.
    LONG error = WriteKey(classKey, device.friendlyName);
    HKEY server = nullptr;
    if (error == ERROR_SUCCESS) error = WriteKey(classKey + L"\\InprocServer32", modulePath, &server);
    if (error == ERROR_SUCCESS) {
        // Registers the class for callers in both single-threaded and multithreaded apartments.
        error = SetText(server, L"ThreadingModel", L"Both");
        RegCloseKey(server);
    }
    return FromWin32(error);
}

HRESULT FilterMapper(win::ComPtr<IFilterMapper2>& mapper) {
    return CoCreateInstance(kFilterMapper2, nullptr, CLSCTX_INPROC_SERVER,
                            __uuidof(IFilterMapper2), mapper.PutVoid());
}

const GUID& TunerCategory() {
    static const GUID category = win::ToWinGuid(platform_ids::KSCATEGORY_BDA_NETWORK_TUNER);
    return category;
}

HRESULT ListInCategory(IFilterMapper2& mapper, const SimTunerDevice& device) {
    // With zero pins, the filter is only listed in the category and gives the mapper no media
    // types to match.
    REGFILTER2 filter{};
    filter.dwVersion = 1;
    filter.dwMerit = MERIT_DO_NOT_USE;  // never picked by intelligent connect
    filter.cPins = 0;
    filter.rgPins = nullptr;
    // Each simulated tuner is listed under the BDA network tuner category, so enumerating that
    // category finds it by its friendly name.
    return mapper.RegisterFilter(device.clsid, device.friendlyName, nullptr, &TunerCategory(),
                                 nullptr, &filter);
}

// Keeps the earliest failure: once `sofar` has failed, later results are ignored, though the loops
// still go on.
HRESULT FirstFailure(HRESULT sofar, HRESULT next) { return FAILED(sofar) ? sofar : next; }

}  // namespace

HRESULT RegisterSimTuners() {
    // COM is initialised for the duration of the call, because the filter mapper is a COM object.
    const win::ComScope com;
    const std::wstring path = ModulePath();
    if (path.empty()) return E_UNEXPECTED;
    win::ComPtr<IFilterMapper2> mapper;
    // If the mapper cannot be made, its error becomes the result, but the class keys are still
    // written for every device.
    HRESULT hr = FilterMapper(mapper);
    for (const SimTunerDevice& device : SimTunerDevices()) {
        hr = FirstFailure(hr, WriteClass(device, path));
        // Each device's class keys and category listing are tried even when an earlier device
        // failed.
        if (mapper) hr = FirstFailure(hr, ListInCategory(*mapper.Get(), device));
    }
    return hr;
}

HRESULT UnregisterSimTuners() {
    const win::ComScope com;
    win::ComPtr<IFilterMapper2> mapper;
    HRESULT hr = FilterMapper(mapper);
    for (const SimTunerDevice& device : SimTunerDevices()) {
        if (mapper) {
            // Both the category listing and the class key tree are removed for each device. A
            // failure that only means the entry was absent does not count.
            const HRESULT unlisted = mapper->UnregisterFilter(&TunerCategory(), nullptr, device.clsid);
            if (!IsGone(unlisted)) hr = FirstFailure(hr, unlisted);
        }
        const HRESULT deleted =
            FromWin32(RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(device.clsid).c_str()));
        if (!IsGone(deleted)) hr = FirstFailure(hr, deleted);
    }
    return hr;
}

}  // namespace veltra::simfilter
