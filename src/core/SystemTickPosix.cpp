// SPDX-License-Identifier: MIT
#include "core/SystemTick.h"

#include <chrono>

namespace veltra {

// The steady clock counts from boot on the platforms we build for.
std::uint32_t SystemTickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace veltra
