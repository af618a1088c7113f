// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace veltra::simfilter {

// The filter classes VeltraSimTuner.dll serves, and the friendly names it lists them by in the
// BDA tuner category: those of the simulated machine's USB tuner (family 27) and of the first
// tuner of its PCI two-tuner card (extended group).

// {30FCB3A8-F929-4326-A38B-9114A5C61EEF}
inline constexpr CLSID kSimUsbTunerClsid{
    0x30FCB3A8, 0xF929, 0x4326, {0xA3, 0x8B, 0x91, 0x14, 0xA5, 0xC6, 0x1E, 0xEF}};
inline constexpr const wchar_t* kSimUsbTunerName = L"Veltra Orbiter DVB-S2 Tuner";

// {8F9DED07-125E-41E6-8F58-C76EAB6CE440}
inline constexpr CLSID kSimPciTunerClsid{
    0x8F9DED07, 0x125E, 0x41E6, {0x8F, 0x58, 0xC7, 0x6E, 0xAB, 0x6C, 0xE4, 0x40}};
inline constexpr const wchar_t* kSimPciTunerName = L"Veltra 3200 DVB-S2 Tuner A";

// Sets the sweep speed of the simulated drivers, in kHz per second, for filters made after it
// is set; 0 or less sweeps the whole range at once. Unset or unreadable: the simulated
// machine's own speed (the whole IF range in six seconds).
inline constexpr const wchar_t* kSweepSpeedVariable = L"VELTRA_SIM_SWEEP_KHZ_PER_S";

// When set to a path, the drivers of filters made after it is set append a line there for each
// scan command they are sent (start, stop, return to normal), so that a test outside the process
// can see what the driver saw.
inline constexpr const wchar_t* kDriverJournalVariable = L"VELTRA_SIM_TUNER_JOURNAL";

}  // namespace veltra::simfilter
