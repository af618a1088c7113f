// SPDX-License-Identifier: MIT
#pragma once

#include <objbase.h>

namespace veltra::win {

// Joins COM in the multithreaded apartment for the scope's life and leaves it as often as it
// joined. A thread already in a single-threaded apartment (RPC_E_CHANGED_MODE) can use COM as
// it is, and must not be left on its owner's behalf.
class ComScope {
public:
    ComScope() : m_joined(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComScope() {
        if (m_joined) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool m_joined;
};

}  // namespace veltra::win
