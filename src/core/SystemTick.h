// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace veltra {

// Milliseconds since the system started, wrapping as a 32-bit tick does.
std::uint32_t SystemTickCount();

}  // namespace veltra
