// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/Expected.h"

namespace veltra {

// The file that writing `path` changes: the end of its chain of symbolic links, also where the
// last link points to nothing yet (the file is then made there, and the links stay), else
// `path` itself. Fails with the system's reason where the chain loops.
Expected<std::filesystem::path> FileBehindLinks(const std::filesystem::path& path);

// What `path` is when it exists but is neither a regular file nor a link to one, in words for
// the user ("a named pipe, not a regular file"); nothing for a regular file or none. Opening
// such a thing may wait for ever (a pipe) or swallow what is written (a device).
std::optional<std::string> NotARegularFile(const std::filesystem::path& path);

// The system's words for `error` (an errno value), as a failed file step is told; an I/O error's
// where a step failed without setting one.
std::string SystemReason(int error);

// Whether `a` and `b` name one file, by identity: through links, hard links and any spelling.
// Files not made yet are the same when their folders are and their names match.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace veltra
