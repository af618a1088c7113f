// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace veltra {

// The web address named in the ini file's header comment.
inline constexpr const char* kIniWebAddress = "http://www.example.com";

// The whole ini transponder list with LF line ends: header comment, [SATTYPE] with the
// position and satellite name as typed, [DVB] with the count line (empty until a scan has
// completed) and the channel lines the scan built.
std::string BuildIniText(const std::string& position, const std::string& satName,
                         const std::string& countLine, const std::string& channelLines);

// Writes the text with CR LF line ends and no byte-order mark, replacing the file only once it
// is completely written. False when the file cannot be created or written.
bool WriteIniFile(const std::filesystem::path& path, const std::string& text);

}  // namespace veltra
