// SPDX-License-Identifier: MIT
#pragma once

#include "RegisteredDll.h"
#include "standins/StandInClasses.h"

namespace veltra::test {

// VeltraDvbStandIns.dll: the test stand-ins for the system's tuning-space store, DVB-S tuning
// space and locator, and DVB-S network provider, which wine lacks. Every user holds its lock,
// and the prefix is left as wine made it (stand-ins removed, store emptied) when it ends.
class DvbStandIns : public RegisteredDll {
public:
    explicit DvbStandIns(const std::wstring& path = BesideProgram(L"VeltraDvbStandIns.dll"))
        : RegisteredDll(path, L"Local\\VeltraDvbStandInsRegistration") {}
    ~DvbStandIns() {
        Unregister();
        SetEnvironmentVariableW(standins::kJournalVariable, nullptr);
    }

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
};

}  // namespace veltra::test
