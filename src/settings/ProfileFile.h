// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltra {

// Profile-string files ("[Section]" and "key=value" lines), read and written the way the
// Windows profile functions do: section and key names match without regard to case, a value
// reads to at most 259 characters, writing creates the file and the section on demand and keeps
// every other line. Lines are written with CR LF.
inline constexpr std::size_t kProfileValueMax = 259;

// Settings fill a few hundred bytes; a file larger than this is something else (or a mistake)
// and is neither read nor written: reading it key by key would take minutes.
inline constexpr std::uintmax_t kProfileFileMax = 1024 * 1024;

// A profile-string file read once: its lines, or why it is no file to read or write
// ("is no settings file", "is larger than 1 MB", "cannot be read (Permission denied)"). A file
// that is not there yet reads as no lines.
// What a file was when it was read: a later write need not read it again unless it changed.
struct ProfileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const ProfileStamp&) const = default;
};
std::optional<ProfileStamp> StampOf(const std::filesystem::path& file);

struct ProfileRead {
    std::optional<std::string> problem;
    std::vector<std::string> lines;
    std::optional<ProfileStamp> stamp;  // none: there was no file
};
ProfileRead ReadProfile(const std::filesystem::path& file);

// Puts a file's new text in place whole; nothing when done, else the system's reason. The
// tool's own writer by default; a front end may hand in the one its exports use.
using ProfileWriter =
    std::function<std::optional<std::string>(const std::filesystem::path& file, const std::string& text)>;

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
