#pragma once

#include <windows.h>

namespace veltra::standins {

// The system's own class ids, under which the stand-ins are registered in a test prefix: the
// tuning-space store, a DVB-S tuning space, a DVB-S locator and the DVB-S network provider
// (whose class id is also the network type of a DVB-S tuning space).
inline constexpr CLSID kSystemTuningSpacesClsid{
    0xD02AAC50, 0x027E, 0x11D3, {0x9D, 0x8E, 0x00, 0xC0, 0x4F, 0x72, 0xD9, 0x80}};
inline constexpr CLSID kDvbsTuningSpaceClsid{
    0xB64016F3, 0xC9A2, 0x4066, {0x96, 0xF0, 0xBD, 0x95, 0x63, 0x31, 0x47, 0x26}};
inline constexpr CLSID kDvbsLocatorClsid{
    0x1DF7D126, 0x4050, 0x47F0, {0xA7, 0xCF, 0x4C, 0x4C, 0xA9, 0x24, 0x13, 0x33}};
inline constexpr CLSID kDvbsNetworkProviderClsid{
    0xFA4B375A, 0x45B4, 0x4D45, {0x84, 0x40, 0x26, 0x39, 0x57, 0xB1, 0x16, 0x23}};

// Where the stand-ins write what they are asked, one line per call, when it is set: a path.
inline constexpr const wchar_t* kJournalVariable = L"VELTRA_DVB_STANDINS_JOURNAL";

// Where the stand-in store keeps its tuning spaces, under HKEY_CURRENT_USER, so that a second
// start of a program finds what the first one added (as the system's store does).
inline constexpr const wchar_t* kStoreKey = L"Software\\Veltra Test\\DVB Stand-ins\\Tuning Spaces";

}  // namespace veltra::standins
