#pragma once

namespace veltra {

// This process's id, and whether a process of that id still runs: what tells a scan folder
// or temporary file left by a killed run from one that a running instance still uses.
long CurrentProcessId();
bool ProcessIsRunning(long id);

}  // namespace veltra
