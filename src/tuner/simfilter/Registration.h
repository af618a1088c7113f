// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace veltra::simfilter {

// Writes each simulated tuner's class (in-process server: this DLL, either threading model) and
// lists it in the BDA tuner category under its friendly name, through the filter mapper.
HRESULT RegisterSimTuners();
// Takes both away again; what is already gone counts as done.
HRESULT UnregisterSimTuners();

}  // namespace veltra::simfilter
