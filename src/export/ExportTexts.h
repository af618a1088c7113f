#pragma once

namespace veltra::texts {

// The Output command's words, exactly as users have always seen them.
inline constexpr const char* kCreateFileError = "Create file error!";
inline constexpr const char* kLoadConfigError = "Load Config error!";
// Added: a failed XML save is no longer silent.
inline constexpr const char* kSaveFileError = "Save file error!";

}  // namespace veltra::texts
