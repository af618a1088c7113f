// SPDX-License-Identifier: MIT
#pragma once

#include "win32/WinApi.h"

namespace veltra::win32 {

// The kinds of control the templates use, told apart by window class.
enum class ControlKind { None, Edit, Combo, ListBox, ListView, Progress, Button, Static, Other };

ControlKind KindOf(HWND control);

}  // namespace veltra::win32
