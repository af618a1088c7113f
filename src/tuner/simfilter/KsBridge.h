// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "core/PropertySet.h"

namespace veltra::simfilter {

// The kernel-streaming property calls of a filter or pin, answered by a simulated driver. A
// buffer that is null but claims a length is refused; instance and data may be one block.
HRESULT KsSet(PropertySet& driver, REFGUID set, DWORD id, void* instance, DWORD instanceLength,
              void* data, DWORD dataLength);
HRESULT KsGet(PropertySet& driver, REFGUID set, DWORD id, void* instance, DWORD instanceLength,
              void* data, DWORD dataLength, DWORD* returned);
HRESULT KsQuerySupported(PropertySet& driver, REFGUID set, DWORD id, DWORD* support);

}  // namespace veltra::simfilter
