// SPDX-License-Identifier: MIT
#include "core/TempSibling.h"

#include <atomic>
#include <string>
#include <system_error>

#include "core/ProcessId.h"
#include "core/Utf8Path.h"

namespace veltra {
namespace fs = std::filesystem;

fs::path FreeTempSibling(const fs::path& target) {
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built as a path, so a name beyond ASCII survives on Windows as well.
        fs::path name = ".";
        name += target.filename();
        name += ".";
        name += std::to_string(CurrentProcessId()).append("-").append(std::to_string(serial++)).append(".tmp");
        const fs::path candidate = target.parent_path() / name;
        if (!fs::exists(candidate, ec)) return candidate;
    }
    return {};
}

void RemoveLeftoverTempSiblings(const fs::path& target) {
    const std::string prefix = std::string(".").append(Utf8FromPath(target.filename())).append(".");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        if (!name.ends_with(".tmp")) continue;
        const long owner = ProcessIdInName(name, prefix);
        if (owner == 0 || ProcessIsRunning(owner)) continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
    }
}

}  // namespace veltra
