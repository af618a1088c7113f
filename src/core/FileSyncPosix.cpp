// SPDX-License-Identifier: MIT
#include "core/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace veltra {
namespace {

// Only the open flags differ between its two callers: write-only for a file, read-only directory
// for a folder.
bool SyncOpened(const std::filesystem::path& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    // True needs both fsync and close to succeed.
    return close(fd) == 0 && synced;
}

}  // namespace

bool SyncFile(const std::filesystem::path& path) { return SyncOpened(path, O_WRONLY); }

bool SyncFolder(const std::filesystem::path& folder) {
    // An empty folder stands for the current one.
    return SyncOpened(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace veltra
