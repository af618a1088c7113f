// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <windows.h>

namespace veltra::win {

// Appends `text` to the file at `path` in one write, creating the file when it is missing. The
// file is opened for each call and shared, so that writers in several processes can take turns.
inline bool AppendToFile(const std::wstring& path, const std::string& text) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool done = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                      written == text.size();
    CloseHandle(file);
    return done;
}

}  // namespace veltra::win
