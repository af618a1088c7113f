// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace veltra {

// Why `target` cannot be created or replaced, in the system's words; nothing when it can. The
// folder must exist, and the file must be writable or creatable there: an existing one must be
// a regular file with its owner's write bit. A link is judged by the file it leads to, also
// when that does not exist yet. A file that does not exist yet is created to find out and
// removed again.
std::optional<std::string> FileWriteProblem(const std::filesystem::path& target);

// A file error as users are told it: the specified text, then the path and the system's
// reason on a line of its own.
std::string FileErrorText(const char* text, const std::filesystem::path& target,
                          const std::optional<std::string>& reason);

// The same after a write to `target` has just failed: the reason is what is wrong with the
// folder or the file, or else the failed write's own (the system's last error at the call).
std::string FailedWriteText(const char* text, const std::filesystem::path& target);

}  // namespace veltra
