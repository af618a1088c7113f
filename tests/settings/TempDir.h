/*
 * Creates a per-test folder under the system temporary folder, named from the running test's name
 * and a random number, and removes it with its contents on destruction. ReadBytes returns a file's
 * whole content read in binary mode, so CRLF line ends stay as they are.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace veltra::testing {

// A folder of the test's own under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        // Outside a running test this is null, and the name falls back to "test".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("veltra-" + std::string(info ? info->name() : "test") + "-" +
                  std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace veltra::testing
