// SPDX-License-Identifier: MIT
#include "core/SystemTick.h"

#include <windows.h>

namespace veltra {

std::uint32_t SystemTickCount() { return GetTickCount(); }  // the system's own tick

}  // namespace veltra
