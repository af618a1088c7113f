// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace veltra {

// Keeps two runs of the tool from updating one file at the same time, so that neither reads
// the file while the other is between its read and its write: held from construction until
// destruction, and taking it waits until no other run holds it. Advisory: only the tool's own
// runs honour it, and where it cannot be taken the update goes on without it.
//
// On POSIX systems the lock is on the file's folder, which stays the same object while files
// in it are replaced by renames and exists before the file does. Windows locks no folders;
// there it is a file of its own in `lockFolder`, named after the target's full path.
class UpdateLock {
public:
    UpdateLock(const std::filesystem::path& target, const std::filesystem::path& lockFolder);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    bool Held() const { return m_held; }

private:
    bool m_held = false;
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

}  // namespace veltra
