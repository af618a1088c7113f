// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "core/Message.h"

namespace veltra::cli {

struct FileRefusal {
    std::string message;
    FailureKind kind = FailureKind::None;
};

// What is wrong with the files that the options name for writing (the list, the map, the
// settings), told before the scan rather than after it: one file named twice, a settings file
// that is none, a file that cannot be written. Nothing when all may go ahead.
std::optional<FileRefusal> RunFilesRefusal(const CliOptions& options);

// The first line of every map failure; the path and the reason follow on the next.
std::string MapRefusalText(const std::string& map);

}  // namespace veltra::cli
