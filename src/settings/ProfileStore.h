// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/ProfileFile.h"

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

// The file's bytes as the program's own text (UTF-8): the system keeps it in its code page on
// Windows.
std::string DecodeText(std::string bytes);

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// Writes the entries into the file in one go, keeping every other line: nothing when done, else
// why not. `read` is the file as it was read; it is read again only when it changed since, and
// on success holds what the file holds now. `writer` (may be empty) puts the whole text in place
// where the tool writes the file itself.
std::optional<std::string> WriteEntries(const std::filesystem::path& file, ProfileRead& read,
                                        const std::vector<Entry>& entries, const ProfileWriter& writer);

}  // namespace veltra::profile_store
