// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace veltra::texts {

// The Output command's words, exactly as users have always seen them.
inline constexpr const char* kCreateFileError = "Create file error!";
inline constexpr const char* kLoadConfigError = "Load Config error!";
// Added: a failed XML save is no longer silent.
inline constexpr const char* kSaveFileError = "Save file error!";
// Added: a field holding a character that XML cannot hold is refused, not written broken.
inline constexpr const char* kUnwritableFieldPrefix = "XML cannot hold a character of the ";
inline constexpr const char* kUnwritableIniFieldPrefix = "An ini list cannot hold a character of the ";
inline std::string UnwritableFieldText(const char* fieldLabel, bool xml = true) {
    return std::string(xml ? kUnwritableFieldPrefix : kUnwritableIniFieldPrefix) + fieldLabel +
           ": nothing was written.";
}

// Added: a file refused for its size or depth is named, with the reason, below the message.
inline std::string RefusedFileText(const std::string& path, const std::string& reason) {
    return std::string(kLoadConfigError) + "\n" + path + ": " + reason;
}

}  // namespace veltra::texts
