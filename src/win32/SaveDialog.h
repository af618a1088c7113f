// SPDX-License-Identifier: MIT
#pragma once

#include "win32/WinApi.h"

#include <optional>
#include <string>

#include "core/Form.h"

namespace veltra::win32 {

// "description|pattern|" pairs as the logic writes them, in the system's form: each part ends
// in a zero and the list in a second one ("a|b|" -> "a\0b\0\0"). Empty: no filter.
std::wstring FilterForWindows(const std::string& filter);
// The options of the request. The chosen file need not exist: saving creates it.
DWORD SaveDialogFlags(const SaveDialogRequest& request);

// The system's modal save dialog over `owner`; the chosen full path, or nothing when the person
// cancels. An initial name that the dialog refuses (a character not allowed in file names) is
// dropped, so the dialog still opens.
std::optional<std::string> ShowSaveDialog(HWND owner, const SaveDialogRequest& request);

}  // namespace veltra::win32
