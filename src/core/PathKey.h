// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace veltra {

// Sixteen hex digits that stand for a file's full path in the names of the tool's own files
// about it (a backup copy, a lock), where the path itself would not fit in a name.
std::string PathKey(const std::filesystem::path& path);

}  // namespace veltra
