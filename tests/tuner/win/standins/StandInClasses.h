// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "tuner/PlatformIds.h"
#include "tuner/win/WinTypes.h"

namespace veltra::standins {

// The system's own class ids, under which the stand-ins are registered in a test prefix: the
// tuning-space store, a DVB-S tuning space, a DVB-S locator and the DVB-S network provider
// (whose class id is also the network type of a DVB-S tuning space).
inline constexpr CLSID kSystemTuningSpacesClsid = win::ToWinGuid(platform_ids::CLSID_SystemTuningSpaces);
inline constexpr CLSID kDvbsTuningSpaceClsid = win::ToWinGuid(platform_ids::CLSID_DVBSTuningSpace);
inline constexpr CLSID kDvbsLocatorClsid = win::ToWinGuid(platform_ids::CLSID_DVBSLocator);
inline constexpr CLSID kDvbsNetworkProviderClsid =
    win::ToWinGuid(platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE);

// Where the stand-ins write what they are asked, one line per call, when it is set: a path.
inline constexpr const wchar_t* kJournalVariable = L"VELTRA_DVB_STANDINS_JOURNAL";

// Where the stand-in store keeps its tuning spaces, under HKEY_CURRENT_USER, so that a second
// start of a program finds what the first one added (as the system's store does).
inline constexpr const wchar_t* kStoreKey = L"Software\\Veltra Test\\DVB Stand-ins\\Tuning Spaces";

}  // namespace veltra::standins
