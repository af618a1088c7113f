// SPDX-License-Identifier: MIT
#include "export/ScanFolder.h"

#include <atomic>
#include <string>
#include <string_view>
#include <system_error>

#include "core/ProcessId.h"

namespace veltra {
namespace fs = std::filesystem;
namespace {

// The prefix both names this process's scan folders and lets RemoveLeftovers recognise the scan
// folders of other processes.
constexpr std::string_view kPrefix = "scan-";

}  // namespace

ScanFolder::ScanFolder(const fs::path& tempDir) {
    // One counter for the whole process, so each ScanFolder made in it gets its own name: process
    // 1234 makes scan-1234-0, then scan-1234-1.
    static std::atomic<unsigned> serial{0};
    // Runs before this folder is named, and this folder may not exist yet, so it is never among
    // the removed.
    RemoveLeftovers(tempDir);
    m_path = tempDir / (std::string(kPrefix) + std::to_string(CurrentProcessId()) + "-" +
                        std::to_string(serial++));
}

ScanFolder::~ScanFolder() {
    std::error_code ec;
    // The error_code form throws nothing, also when no save ever created the folder.
    fs::remove_all(m_path, ec);
}

void ScanFolder::RemoveLeftovers(const fs::path& tempDir) {
    std::error_code ec;
    fs::directory_iterator entries(tempDir, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : entries) {
        // Only folders: the copies an export keeps there while it writes in place are files.
        std::error_code typeError;
        if (!entry.is_directory(typeError)) continue;
        const long owner = ProcessIdInName(entry.path().filename().string(), kPrefix);
        // Names that give 0 are skipped, as are folders whose process still runs, which includes
        // this process's other windows.
        if (owner == 0 || ProcessIsRunning(owner)) continue;
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
}

}  // namespace veltra
