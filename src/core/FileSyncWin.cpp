// SPDX-License-Identifier: MIT
#include "core/FileSync.h"

#include <windows.h>

namespace veltra {

bool SyncFile(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool synced = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return synced;
}

// Windows commits a rename with the file system's own journal.
bool SyncFolder(const std::filesystem::path&) { return true; }

}  // namespace veltra
