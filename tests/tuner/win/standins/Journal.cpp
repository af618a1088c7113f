// SPDX-License-Identifier: MIT
#include "Journal.h"

#include <windows.h>

#include <mutex>

#include "StandInClasses.h"
#include "core/win/FileAppend.h"

namespace veltra::standins {
namespace {

// An unset variable gives a length of 0, and one too long for the buffer gives a length of at
// least MAX_PATH, so both return an empty path.
std::wstring JournalPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(kJournalVariable, path, MAX_PATH);
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(path, length);
}

}  // namespace

std::string Quoted(const std::string& text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// The path is read again on every call, so setting or clearing the variable takes effect at once.
// The static mutex orders appends only among threads of this process.
void Journal(const std::string& line) {
    static std::mutex mutex;
    const std::wstring path = JournalPath();
    if (path.empty()) return;
    std::lock_guard lock(mutex);
    win::AppendToFile(path, line + "\n");
}

}  // namespace veltra::standins
