// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace veltra::standins {

// What a DVB-S tuning space holds, as the store keeps it between runs.
struct SpaceRecord {
    std::wstring uniqueName;
    std::wstring friendlyName;
    GUID networkType{};
    LONG systemType = 0;
    LONG networkId = -1;
    std::wstring frequencyMapping;
    LONG lowOscillator = 0;
    LONG highOscillator = 0;
    LONG lnbSwitch = 0;
    std::wstring inputRange;
    LONG spectralInversion = 0;
};

// The stand-in store's tuning spaces, in the order they were added.
std::vector<SpaceRecord> LoadSpaces();
// Keeps `space` at `index`, the number of spaces the store holds; false when it cannot.
bool AddSpace(const SpaceRecord& space, LONG index);
// The text form of a class id, as the platform writes it ("{FA4B375A-...}").
std::wstring GuidText(const GUID& guid);

// Empties the store.
void ClearSpaces();

}  // namespace veltra::standins
