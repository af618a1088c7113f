#pragma once

#include <string>

#include <windows.h>

#include "standins/StandInClasses.h"

namespace veltra::testing {

// VeltraDvbStandIns.dll: the test stand-ins for the system's tuning-space store, DVB-S tuning
// space and locator, and DVB-S network provider, which wine lacks. Registration is machine-wide,
// so every user holds a lock that serialises them across test processes, and the prefix is left
// as wine made it (stand-ins removed, store emptied) when the holder ends.
class DvbStandIns {
public:
    explicit DvbStandIns(const std::wstring& path = BesideProgram(L"VeltraDvbStandIns.dll")) {
        m_module = LoadLibraryW(path.c_str());
        m_lock = CreateMutexW(nullptr, FALSE, L"Local\\VeltraDvbStandInsRegistration");
        if (m_lock != nullptr) WaitForSingleObject(m_lock, INFINITE);
    }
    ~DvbStandIns() {
        Unregister();
        SetEnvironmentVariableW(standins::kJournalVariable, nullptr);
        if (m_lock != nullptr) {
            ReleaseMutex(m_lock);
            CloseHandle(m_lock);
        }
        if (m_module != nullptr) FreeLibrary(m_module);
    }
    DvbStandIns(const DvbStandIns&) = delete;
    DvbStandIns& operator=(const DvbStandIns&) = delete;

    bool Loaded() const { return m_module != nullptr && m_lock != nullptr; }
    // Registers every stand-in over an empty store.
    HRESULT RegisterFresh() {
        const HRESULT removed = Unregister();
        return FAILED(removed) ? removed : Call("DllRegisterServer");
    }
    // Registers every stand-in; the store keeps what it holds.
    HRESULT Register() { return Call("DllRegisterServer"); }
    HRESULT Unregister() { return Call("DllUnregisterServer"); }
    // Leaves the others registered: a machine that lacks only the provider.
    HRESULT UnregisterNetworkProvider() { return Call("UnregisterNetworkProvider"); }
    HRESULT CanUnloadNow() { return Call("DllCanUnloadNow"); }
    // The stand-ins write what they are asked to this file, in this process and in those it
    // starts from now on.
    static void JournalTo(const std::wstring& path) {
        SetEnvironmentVariableW(standins::kJournalVariable, path.c_str());
    }

    static std::wstring BesideProgram(const std::wstring& name) {
        std::wstring path(MAX_PATH, L'\0');
        path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
        return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
    }

private:
    HRESULT Call(const char* entry) {
        using Entry = HRESULT(STDAPICALLTYPE*)();
        FARPROC found = m_module ? GetProcAddress(m_module, entry) : nullptr;
        if (found == nullptr) return E_UNEXPECTED;
        // Through void(*)(): the exported function's real type is not FARPROC's.
        return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(found))();
    }

    HMODULE m_module = nullptr;
    HANDLE m_lock = nullptr;
};

}  // namespace veltra::testing
