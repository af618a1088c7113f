// SPDX-License-Identifier: MIT
#include "core/FileSync.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace veltra {

#if defined(_WIN32)

bool SyncFile(const std::filesystem::path& path) {
    // Opened for writing with both kinds of sharing, so a file still open elsewhere can be
    // flushed; it must already exist.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool synced = FlushFileBuffers(file) != 0;
    // The handle is closed whatever the flush gave; only the flush result is returned.
    CloseHandle(file);
    return synced;
}

// Windows commits a rename with the file system's own journal.
bool SyncFolder(const std::filesystem::path&) { return true; }

#else

namespace {

bool SyncOpened(const std::filesystem::path& path, int flags) {
    // O_CLOEXEC keeps the descriptor from being inherited by a program started with exec.
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    // Close runs even when fsync failed; either failing gives false.
    return close(fd) == 0 && synced;
}

}  // namespace

bool SyncFile(const std::filesystem::path& path) { return SyncOpened(path, O_WRONLY); }

bool SyncFolder(const std::filesystem::path& folder) {
    // An empty path, as a bare file name's parent_path() is, means the current folder.
    return SyncOpened(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

#endif

}  // namespace veltra
