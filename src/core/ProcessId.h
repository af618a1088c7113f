// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace veltra {

// This process's id, and whether a process of that id still runs: what tells a scan folder
// or temporary file left by a killed run from one that a running instance still uses.
long CurrentProcessId();
bool ProcessIsRunning(long id);

// The process id in a name "<prefix><id>-<anything>" that a process gave a file of its own;
// 0 for any other name.
long ProcessIdInName(std::string_view name, std::string_view prefix);

}  // namespace veltra
