#pragma once

#include <string>

#include <windows.h>

namespace veltra::testing {

// VeltraSimTuner.dll, copied beside the test program by the build, and its registration in
// the wine prefix. Registration is machine-wide, so every test that uses it holds a lock that
// serialises them across test processes, and leaves the DLL registered when it ends.
class SimTunerDll {
public:
    explicit SimTunerDll(const std::wstring& path = BesideProgram()) {
        m_module = LoadLibraryW(path.c_str());
        m_lock = CreateMutexW(nullptr, FALSE, L"Local\\VeltraSimTunerRegistration");
        if (m_lock != nullptr) WaitForSingleObject(m_lock, INFINITE);
    }
    ~SimTunerDll() {
        Register();
        if (m_lock != nullptr) {
            ReleaseMutex(m_lock);
            CloseHandle(m_lock);
        }
        if (m_module != nullptr) FreeLibrary(m_module);
    }
    SimTunerDll(const SimTunerDll&) = delete;
    SimTunerDll& operator=(const SimTunerDll&) = delete;

    bool Loaded() const { return m_module != nullptr && m_lock != nullptr; }
    HRESULT Register() { return Call("DllRegisterServer"); }
    HRESULT Unregister() { return Call("DllUnregisterServer"); }
    // S_OK once no object of the DLL is alive any more.
    HRESULT CanUnloadNow() { return Call("DllCanUnloadNow"); }

    static std::wstring BesideProgram() {
        std::wstring path(MAX_PATH, L'\0');
        path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
        return path.substr(0, path.find_last_of(L"\\/") + 1) + L"VeltraSimTuner.dll";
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
