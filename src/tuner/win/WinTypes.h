// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <windows.h>
#include <oleauto.h>

#include "core/Guid.h"

namespace veltra::win {

constexpr GUID ToWinGuid(const Guid& guid) {
    GUID win{};
    win.Data1 = guid.data1;
    win.Data2 = guid.data2;
    win.Data3 = guid.data3;
    for (std::size_t i = 0; i < 8; ++i) win.Data4[i] = guid.data4[i];
    return win;
}

inline Guid FromWinGuid(const GUID& win) {
    Guid guid;
    guid.data1 = win.Data1;
    guid.data2 = win.Data2;
    guid.data3 = win.Data3;
    for (std::size_t i = 0; i < 8; ++i) guid.data4[i] = win.Data4[i];
    return guid;
}

// A BSTR the caller owns, freed with the holder; for the text parameters of the tuning model.
class Bstr {
public:
    explicit Bstr(const std::wstring& text)
        : m_bstr(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(m_bstr); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const { return m_bstr; }
    // Allocation failed: the call must not be made with a null text.
    bool Failed() const { return m_bstr == nullptr; }

private:
    BSTR m_bstr;
};

// Takes the text out of a BSTR the callee gave us, and frees it.
inline std::wstring TakeBstr(BSTR bstr) {
    std::wstring text = bstr ? std::wstring(bstr, SysStringLen(bstr)) : std::wstring();
    SysFreeString(bstr);
    return text;
}

}  // namespace veltra::win
