// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace veltra::cli {

// How a run ended, as far as its last line tells it.
struct RunEnding {
    enum class Stop { None, BeforeScan, DuringScan };
    Stop stop = Stop::None;          // by a signal
    int carriers = 0;                // found by the scan
    std::optional<std::string> output;  // what --output asked for
    bool exported = false;
    bool toldNothingToExport = false;  // "Nothing to export" was said already
};

// The run's last line: a stopped scan says "stopped" and what it found, and a run that was
// asked for an export and wrote none says so. Empty when there is nothing to add.
std::string RunEndingText(const RunEnding& ending);

// Said when a second signal ends the program at once.
std::string EndAtOnceText(const std::optional<std::string>& output, bool exported);

}  // namespace veltra::cli
