// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace veltra {

// Makes what was written to the file at `path` durable: the system's cache is written to the
// disk before this returns. False when the file cannot be opened or the disk refuses.
bool SyncFile(const std::filesystem::path& path);
// The same for a folder's entries (a rename into it); where the system offers no such thing,
// true.
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace veltra
