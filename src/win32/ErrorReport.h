// SPDX-License-Identifier: MIT
#pragma once

#include "win32/WinApi.h"

#include <functional>

namespace veltra::win32 {

// Runs work that the window system called us for. An exception must not unwind through the
// system's code: it is stopped here and told to the person, and the program goes on.
void RunReported(HWND owner, const std::function<void()>& work);

}  // namespace veltra::win32
