// SPDX-License-Identifier: MIT
#include "core/ProcessId.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <charconv>

namespace veltra {

long ProcessIdInName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    long id = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, id);
    return error == std::errc() && end != first && end != last && *end == '-' ? id : 0;
}

#if defined(_WIN32)

long CurrentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool ProcessIsRunning(long id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

#else

long CurrentProcessId() { return static_cast<long>(getpid()); }

// A process of another user answers "not permitted": it runs all the same.
bool ProcessIsRunning(long id) {
    if (id <= 0) return false;
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

#endif

}  // namespace veltra
