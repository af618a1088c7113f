// SPDX-License-Identifier: MIT
#pragma once

namespace veltra {

// Control ids of the dialog templates; every view binds its widgets to these.
namespace ids {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

inline constexpr int kStop = 1012;
inline constexpr int kFreqLower = 1016;
inline constexpr int kPol = 1017;
inline constexpr int kFreqUpper = 1018;
inline constexpr int kBand = 1019;
inline constexpr int kStatus = 1020;
inline constexpr int kStart = 1021;
inline constexpr int kProgress = 1022;
inline constexpr int kList = 1023;  // channel list of the main dialog, device list of dialog 131
inline constexpr int kLof1 = 1024;
inline constexpr int kOutput = 1025;
inline constexpr int kLof2 = 1026;
inline constexpr int kLofSwitch = 1027;
inline constexpr int kDiseqc = 1028;
inline constexpr int kLnbType = 1029;
inline constexpr int kFileName = 1030;
inline constexpr int kSatName = 1031;
inline constexpr int kLof1Label = 1032;
inline constexpr int kLofSwitchLabel = 1033;
inline constexpr int kLof2Label = 1034;
inline constexpr int kPosition = 1035;  // also the version text of the about box
inline constexpr int kOutFormat = 1036;
inline constexpr int kNoticeText = 1037;
inline constexpr int kBandLabel = 1040;

inline constexpr int kContinuationTimer = 715;
}  // namespace ids

}  // namespace veltra
