// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace veltra {

// The folder of one window's scans below the shared temporary folder, so that two windows or
// two command lines never read or write each other's pass file. Its name carries the process
// id; folders of processes that no longer run (a killed run) are removed when a new one is
// made. The folder itself is created by the first save into it and removed with this object.
class ScanFolder {
public:
    explicit ScanFolder(const std::filesystem::path& tempDir);
    ~ScanFolder();
    ScanFolder(const ScanFolder&) = delete;
    ScanFolder& operator=(const ScanFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Removes the scan folders in `tempDir` whose process has ended.
    static void RemoveLeftovers(const std::filesystem::path& tempDir);

private:
    std::filesystem::path m_path;
};

}  // namespace veltra
