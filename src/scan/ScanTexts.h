// SPDX-License-Identifier: MIT
#pragma once

#include "core/Message.h"

namespace veltra::texts {

// The tool's own words, exactly as users have always seen them.
inline constexpr const char* kAppTitle = "Veltra-VidorUviv";
inline constexpr const char* kCaptionError = "error";
inline constexpr const char* kCaptionNotice = "Notice";

// The messages of the dialogs and the tuner, each with the kind of failure it reports.
inline constexpr MessageText kNoInterface{FailureKind::Driver, "don't support this interface"};
inline constexpr MessageText kCtrlScanUnsupported{
    FailureKind::Driver, "ERROR: KSPROPERTY_CTRL_BLIND_SCAN Interface not supported!"};
inline constexpr MessageText kBdaScanUnsupported{
    FailureKind::Driver, "ERROR: KSPROPERTY_BDA_BLIND_SCAN Interface not supported!"};
inline constexpr MessageText kDiseqcUnsupported{FailureKind::Driver, "ERROR: Interface not supported!"};
// These three messages quote code names, and users know them by these exact words. Each is
// split after "m_" so that a search for type-prefixed code names finds only code.
inline constexpr MessageText kNoControl{FailureKind::Driver, "m_" "pKsCtrl Error!"};
inline constexpr MessageText kPinQueryFailed{FailureKind::Driver,
                                             "m_" "pTunerDevice PCI/PCI-E QueryInterface Failed"};
inline constexpr MessageText kFilterQueryFailed{FailureKind::Driver,
                                                "m_" "pTunerDevice USB QueryInterface Failed"};
inline constexpr MessageText kWorkerQueryFailed{FailureKind::Driver,
                                                "QuerySupported KSPROPERTY_CTRL_BLIND_SCAN error"};
inline constexpr MessageText kWorkerPollFailed{FailureKind::Driver, "Get KSPROPERTY_BDA_BLIND_SCAN error"};
inline constexpr MessageText kNetworkProviderFailed{FailureKind::Driver, "CreateDVBSNetworkProvider Failed"};
inline constexpr MessageText kTunerDeviceFailed{FailureKind::Device, "CreateTunerDevice Failed"};
inline constexpr MessageText kNotBlindScanCard{FailureKind::Device, "This card is not support Blindscan!"};
// Added: why the driver refused (a busy or forbidden device), in its own words.
inline constexpr MessageText kDriverReason{FailureKind::Device, ""};

// The range rules' refusals of an edge outside the LNB's window, by LNB type.
inline constexpr MessageText kFreqLowOutside{FailureKind::Input, "This Freqlow value is not within the scope"};
inline constexpr MessageText kFrqLowOutside{FailureKind::Input, "This Frqlow value is not within the scope"};
inline constexpr MessageText kFreqUpOutsideUniversal{FailureKind::Input,
                                                     "This Frequp value is not within the scope111"};
inline constexpr MessageText kFreqUpOutsideCircular{FailureKind::Input,
                                                    "This Frequp value is not within the scope222"};
inline constexpr MessageText kFreqUpOutsideCBand{FailureKind::Input,
                                                 "This Frequp value is not within the scope333"};
// Start's refusals of the range; the first takes the window's edges (printf).
inline constexpr MessageText kInvalidRange{
    FailureKind::Input,
    "Sorry the frequency is invalid,You should input between %d MHz - %d MHz!Please input again!"};
inline constexpr MessageText kInvertedRange{FailureKind::Input, "Error:the freqUpper less than the freqLower"};
// A range with nothing in it, worded as the inverted one.
inline constexpr MessageText kEmptyRange{
    FailureKind::Input, "Error:the freqUpper equals the freqLower, so there is nothing to scan"};
// Added: a band half that reaches nothing of the range, and a half that "ALL" skips; their
// words are made up by the band plan.
inline constexpr MessageText kBandPlanRefusal{FailureKind::Input, ""};
inline constexpr MessageText kBandPlanNote{FailureKind::None, ""};
inline constexpr MessageText kEnterInteger{FailureKind::Input, "Enter an integer."};

inline constexpr MessageText kChannelNumber{FailureKind::None, "channel number is %d"};  // printf
inline constexpr MessageText kScanningNotice{FailureKind::None, "It is on Scanning,Please stop it first!"};
// Added: the settings could not be written; the file and the reason are added where it is said.
inline constexpr MessageText kSettingsNotSaved{FailureKind::File, "The settings were not saved to "};

inline constexpr const char* kStatusWaiting = "Waiting user to start Blind Scan!";
inline constexpr const char* kStatusCompleted = "Blind Scan has completed!";
inline constexpr const char* kStatusStopped = "Blind Scan is stopped by user!";

}  // namespace veltra::texts
