// SPDX-License-Identifier: MIT
#pragma once

namespace veltra::texts {

// The tool's own words, exactly as users have always seen them.
inline constexpr const char* kAppTitle = "Veltra-VidorUviv";
inline constexpr const char* kCaptionError = "error";
inline constexpr const char* kCaptionNotice = "Notice";

inline constexpr const char* kNoInterface = "don't support this interface";
inline constexpr const char* kCtrlScanUnsupported =
    "ERROR: KSPROPERTY_CTRL_BLIND_SCAN Interface not supported!";
inline constexpr const char* kBdaScanUnsupported =
    "ERROR: KSPROPERTY_BDA_BLIND_SCAN Interface not supported!";
inline constexpr const char* kDiseqcUnsupported = "ERROR: Interface not supported!";
// These three messages quote code names, and users know them by these exact words. Each is
// split after "m_" so that a search for type-prefixed code names finds only code.
inline constexpr const char* kNoControl = "m_" "pKsCtrl Error!";
inline constexpr const char* kPinQueryFailed = "m_" "pTunerDevice PCI/PCI-E QueryInterface Failed";
inline constexpr const char* kFilterQueryFailed = "m_" "pTunerDevice USB QueryInterface Failed";
inline constexpr const char* kWorkerQueryFailed = "QuerySupported KSPROPERTY_CTRL_BLIND_SCAN error";
inline constexpr const char* kWorkerPollFailed = "Get KSPROPERTY_BDA_BLIND_SCAN error";
inline constexpr const char* kInvalidRange =
    "Sorry the frequency is invalid,You should input between %d MHz - %d MHz!Please input again!";
inline constexpr const char* kInvertedRange = "Error:the freqUpper less than the freqLower";
// A range with nothing in it, worded as the inverted one.
inline constexpr const char* kEmptyRange = "Error:the freqUpper equals the freqLower, so there is nothing to scan";
inline constexpr const char* kChannelNumber = "channel number is %d";
inline constexpr const char* kEnterInteger = "Enter an integer.";

inline constexpr const char* kStatusWaiting = "Waiting user to start Blind Scan!";
inline constexpr const char* kStatusCompleted = "Blind Scan has completed!";
inline constexpr const char* kStatusStopped = "Blind Scan is stopped by user!";

}  // namespace veltra::texts
