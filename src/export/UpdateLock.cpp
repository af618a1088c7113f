// SPDX-License-Identifier: MIT
#include "export/UpdateLock.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include "core/PathKey.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace veltra {
namespace fs = std::filesystem;
namespace {

// Two spellings of one file (a link, a relative name) must meet at one lock.
fs::path FullPath(const fs::path& target) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(target, ec);
    // When the canonical form cannot be made, the absolute form is used instead.
    return ec ? fs::absolute(target, ec) : full;
}

}  // namespace

#ifdef _WIN32

UpdateLock::UpdateLock(const fs::path& target, const fs::path& lockFolder) {
    std::error_code ec;
    // The error is ignored: when the folder cannot be made, CreateFileW fails and the lock is not
    // held.
    fs::create_directories(lockFolder, ec);
    const fs::path file = lockFolder / ("update-" + PathKey(FullPath(target)) + ".lock");
    // OPEN_ALWAYS creates the file or opens an existing one, and the share flags let other runs
    // open it too and wait in LockFileEx.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    m_handle = handle;
    OVERLAPPED at{};
    // An exclusive lock on one byte at offset 0, taken without LOCKFILE_FAIL_IMMEDIATELY, so it
    // waits; the handle is kept even when the lock fails, so the destructor closes it.
    m_held = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
}

UpdateLock::~UpdateLock() {
    if (m_handle == nullptr) return;
    if (m_held) {
        OVERLAPPED at{};
        UnlockFileEx(static_cast<HANDLE>(m_handle), 0, 1, 0, &at);
    }
    CloseHandle(static_cast<HANDLE>(m_handle));
}

#else

UpdateLock::UpdateLock(const fs::path& target, const fs::path&) {
    fs::path folder = FullPath(target).parent_path();
    // A bare file name has no parent folder, so the current folder is locked instead.
    if (folder.empty()) folder = ".";
    m_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return;
    int result = 0;
    do {
        // flock blocks until no other run holds the lock; a wait cut short by a signal is retried,
        // while any other error leaves m_held false.
        result = flock(m_fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    m_held = result == 0;
}

UpdateLock::~UpdateLock() {
    if (m_fd >= 0) close(m_fd);  // closing lets the lock go
}

#endif

}  // namespace veltra
