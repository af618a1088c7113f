// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace veltra {

// Status of a driver or platform call, as COM reports it: only the sign means anything.
using HResult = std::int32_t;

inline constexpr HResult S_Ok = 0;
inline constexpr HResult S_False = 1;
inline constexpr HResult E_Fail = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_NoInterface = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_Unexpected = static_cast<HResult>(0x8000FFFFu);
inline constexpr HResult E_InvalidArg = static_cast<HResult>(0x80070057u);
// What a kernel-streaming property set answers for an unknown id or set.
inline constexpr HResult E_PropIdUnsupported = static_cast<HResult>(0x80070490u);
inline constexpr HResult E_PropSetUnsupported = static_cast<HResult>(0x80070492u);
// A pin that is not connected, when asked what it is connected to.
inline constexpr HResult VFW_E_NotConnected = static_cast<HResult>(0x80040209u);

constexpr bool Succeeded(HResult hr) { return hr >= 0; }
constexpr bool Failed(HResult hr) { return hr < 0; }

}  // namespace veltra
