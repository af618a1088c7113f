// SPDX-License-Identifier: MIT
#include "version/Version.h"

#include "version/BuildVersion.h"

namespace veltra {

// Without a Windows version block, any path gives "" and no path gives kBuildVersion.
std::string GetVersionString(const std::optional<std::string>& path) {
    if (path) return "";
    return kBuildVersion;
}

}  // namespace veltra
