// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// How each platform reads and writes one entry of a profile-string file; the rules every
// caller relies on (the "write only when present" check) sit once above it, in ProfileFile.cpp.
namespace veltra::profile_store {

// The key's value (at most kProfileValueMax characters), or `fallback` when the file, the
// section or the key is missing.
std::string ReadEntry(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& fallback);

// The file's bytes, or nothing when it cannot be opened (shared by every platform).
std::optional<std::string> ReadAll(const std::filesystem::path& file);

// Writes the entry, creating the file and the section on demand; 0 or a system error code.
int WriteEntry(const std::filesystem::path& file, const std::string& section,
               const std::string& key, const std::string& value);

}  // namespace veltra::profile_store
