// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Profile-string text ("[Section]" and "key=value" lines) held in memory, with the rules of
// the Windows profile functions (see ProfileFile.h): the tool's own reader and writer of such
// files, and the store of settings kept in memory.
namespace veltra::profile_text {

// The text's lines, without their line ends (LF or CR LF).
std::vector<std::string> Lines(std::string_view text);
// The lines joined again, each ended by CR LF.
std::string Join(const std::vector<std::string>& lines);

// The key's value (at most kProfileValueMax characters, one pair of enclosing quotes
// dropped), or nothing when the section or the key is missing.
std::optional<std::string> Find(const std::vector<std::string>& lines, const std::string& section,
                                const std::string& key);
// Sets the entry: the key's line where it is, else a new line at the end of its section, else a
// new section at the end.
void Set(std::vector<std::string>& lines, const std::string& section, const std::string& key,
         const std::string& value);

// The value as it must stand in the file for `Find` (and the system's reader) to give it back
// unchanged: one that begins or ends with a blank, or begins and ends with the same quote, is
// wrapped in one more pair of double quotes, which the reader drops again.
std::string Stored(const std::string& value);

// True when every line is blank, a comment, a "[Section]" header or a "key=value" entry, and
// no NUL byte is in the text: settings, or nothing yet.
bool IsProfile(std::string_view text);

// Why the text is no settings file to read or write ("is larger than 1 MB", "is no settings
// file"); nothing when it is one.
std::optional<std::string> Problem(std::string_view text);

}  // namespace veltra::profile_text
