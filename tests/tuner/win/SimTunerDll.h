// SPDX-License-Identifier: MIT
#pragma once

#include "RegisteredDll.h"

namespace veltra::test {

// VeltraSimTuner.dll, copied beside the test program by the build, and its registration in
// the wine prefix. Every test that uses it holds its lock, and leaves the DLL registered when
// it ends.
class SimTunerDll : public RegisteredDll {
public:
    explicit SimTunerDll(const std::wstring& path = BesideProgram())
        : RegisteredDll(path, L"Local\\VeltraSimTunerRegistration") {}
    ~SimTunerDll() { Register(); }

    HRESULT Register() { return Call("DllRegisterServer"); }
    HRESULT Unregister() { return Call("DllUnregisterServer"); }
    // S_OK once no object of the DLL is alive any more.
    HRESULT CanUnloadNow() { return Call("DllCanUnloadNow"); }

    static std::wstring BesideProgram() { return RegisteredDll::BesideProgram(L"VeltraSimTuner.dll"); }
};

}  // namespace veltra::test
