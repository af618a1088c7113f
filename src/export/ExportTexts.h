// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/Message.h"

namespace veltra::texts {

// The Output command's words, exactly as users have always seen them.
inline constexpr MessageText kCreateFileError{FailureKind::File, "Create file error!"};
inline constexpr MessageText kLoadConfigError{FailureKind::File, "Load Config error!"};
// Added: a failed XML save is no longer silent.
inline constexpr MessageText kSaveFileError{FailureKind::File, "Save file error!"};
// Added: a field holding a character that XML cannot hold is refused, not written broken. The
// field's label and the end are added where it is said.
inline constexpr MessageText kUnwritableField{FailureKind::File, "XML cannot hold a character of the "};
inline constexpr MessageText kUnwritableIniField{FailureKind::File,
                                                 "An ini list cannot hold a character of the "};
inline std::string UnwritableFieldText(const char* fieldLabel, bool xml = true) {
    return std::string((xml ? kUnwritableField : kUnwritableIniField).text) + fieldLabel +
           ": nothing was written.";
}
// Added: what a run stopped while writing a list left, and what was done about it; made up
// where it is said (RestoreCutFile). It tells; the export goes on or is refused by its own text.
inline constexpr MessageText kCutFileFound{FailureKind::None, ""};
// Added: the position field reads like no position; the rest is added where it is said.
inline constexpr MessageText kPositionRefused{FailureKind::Input, "The position \""};

// Added: a file refused for its size or depth is named, with the reason, below the message.
inline std::string RefusedFileText(const std::string& path, const std::string& reason) {
    return std::string(kLoadConfigError.text) + "\n" + path + ": " + reason;
}

}  // namespace veltra::texts
