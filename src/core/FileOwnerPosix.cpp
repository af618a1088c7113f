// SPDX-License-Identifier: MIT
#include "core/FileOwner.h"

#include <sys/stat.h>
#include <unistd.h>

namespace veltra {

bool TakeOwnerOf(const std::filesystem::path& original, const std::filesystem::path& copy) {
    struct stat old {};
    struct stat now {};
    // Either file missing or unreadable gives false before any change is tried.
    if (stat(original.c_str(), &old) != 0 || stat(copy.c_str(), &now) != 0) return false;
    // Matching owners skip chown, so a run without root still succeeds when nothing needs
    // changing.
    if (old.st_uid == now.st_uid && old.st_gid == now.st_gid) return true;
    return chown(copy.c_str(), old.st_uid, old.st_gid) == 0;
}

}  // namespace veltra
