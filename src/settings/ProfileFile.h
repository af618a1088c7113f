// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace veltra {

// Profile-string files ("[Section]" and "key=value" lines), read and written the way the
// Windows profile functions do: section and key names match without regard to case, a value
// reads to at most 259 characters, writing creates the file and the section on demand and keeps
// every other line. Lines are written with CR LF.
inline constexpr std::size_t kProfileValueMax = 259;

// The key's value, or empty when the file, the section or the key is missing.
std::string ReadProfileValue(const std::filesystem::path& file, const std::string& section,
                             const std::string& key);

// With `always` false the value is written only when the key is already there (returns 1
// otherwise). Returns 0 on success or a non-zero system error code.
int WriteProfileValue(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& value, bool always);

// True when `file` holds a profile-string file, or nothing yet (missing or empty): text whose
// lines are blank, comments, "[Section]" headers or "key=value" entries. Anything else (random
// bytes, another kind of document) is no settings file, to be neither read nor written.
bool IsProfileFile(const std::filesystem::path& file);

// Folder of the running executable, without a trailing separator; empty when unknown.
std::string GetModuleDirectory();

}  // namespace veltra
