// SPDX-License-Identifier: MIT
#include "core/ProcessId.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace veltra {

long CurrentProcessId() { return static_cast<long>(getpid()); }

// A process of another user answers "not permitted": it runs all the same.
bool ProcessIsRunning(long id) {
    if (id <= 0) return false;
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace veltra
