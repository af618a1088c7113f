// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <windows.h>

namespace veltra::test {

// A COM server DLL of our own that tests load and register in their wine prefix. Registration
// is machine-wide, so each holder takes a named lock that serialises the tests using the same
// DLL across test processes, and keeps it until it ends.
class RegisteredDll {
public:
    RegisteredDll(const std::wstring& path, const wchar_t* lockName) {
        m_module = LoadLibraryW(path.c_str());
        m_lock = CreateMutexW(nullptr, FALSE, lockName);
        if (m_lock != nullptr) WaitForSingleObject(m_lock, INFINITE);
    }
    ~RegisteredDll() {
        if (m_lock != nullptr) {
            ReleaseMutex(m_lock);
            CloseHandle(m_lock);
        }
        if (m_module != nullptr) FreeLibrary(m_module);
    }
    RegisteredDll(const RegisteredDll&) = delete;
    RegisteredDll& operator=(const RegisteredDll&) = delete;

    bool Loaded() const { return m_module != nullptr && m_lock != nullptr; }
    // Calls an exported entry that takes nothing and answers an HRESULT.
    HRESULT Call(const char* entry) {
        using Entry = HRESULT(STDAPICALLTYPE*)();
        FARPROC found = m_module ? GetProcAddress(m_module, entry) : nullptr;
        if (found == nullptr) return E_UNEXPECTED;
        // Through void(*)(): the exported function's real type is not FARPROC's.
        return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(found))();
    }

    // `name` in the folder of the running test program, where the build copies the DLLs.
    static std::wstring BesideProgram(const std::wstring& name) {
        std::wstring path(MAX_PATH, L'\0');
        path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
        return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
    }

private:
    HMODULE m_module = nullptr;
    HANDLE m_lock = nullptr;
};

}  // namespace veltra::test
