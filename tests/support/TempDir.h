// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace veltra::test {

// Removes a folder tree without ever throwing. On Windows a file dialog, the shell behind it or a
// child process that has just ended can hold a folder for a moment after the test is done with
// it; such a folder is tried again a few times and, if still held, once more when the test
// program ends. Clean-up never fails a test.
inline bool RemoveTree(const std::filesystem::path& path) {
    constexpr int kAttempts = 200;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        if (!ec && !std::filesystem::exists(path, ec)) return true;
        std::this_thread::yield();
    }
    return false;
}

// Folders still held when their owner was done; removed as the test program ends.
class LeftoverFolders {
public:
    static void Add(const std::filesystem::path& path) {
        static LeftoverFolders leftovers;
        const std::lock_guard lock(leftovers.m_mutex);
        leftovers.m_paths.push_back(path);
    }
    ~LeftoverFolders() {
        for (const auto& path : m_paths) RemoveTree(path);
    }

private:
    std::mutex m_mutex;
    std::vector<std::filesystem::path> m_paths;
};

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir() {
        static std::atomic<unsigned> serial{0};
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("veltra-test-" + std::to_string(random()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        if (!RemoveTree(m_path)) LeftoverFolders::Add(m_path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The file's bytes, as they are on disk; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace veltra::test
