// SPDX-License-Identifier: MIT
#include "settings/ProfileFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/FileTarget.h"
#include "settings/ProfileStore.h"
#include "settings/ProfileText.h"

namespace veltra {
namespace {

// A value no one writes: reading it back means the key is not there.
constexpr const char* kNoneValue = "!*&*none-value*&!*";

}  // namespace

namespace profile_store {

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    // A pipe or a device is no settings file: opening a pipe waits for a writer.
    if (NotARegularFile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace profile_store

bool IsProfileFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return true;  // nothing there yet
    if (!std::filesystem::is_regular_file(status)) return false;  // a folder, a device
    return profile_text::IsProfile(profile_store::ReadAll(file).value_or(""));
}

std::string ReadProfileValue(const std::filesystem::path& file, const std::string& section,
                             const std::string& key) {
    return profile_store::ReadEntry(file, section, key, "");
}

int WriteProfileValue(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& value, bool always) {
    if (!always && profile_store::ReadEntry(file, section, key, kNoneValue) == kNoneValue) return 1;
    return profile_store::WriteEntry(file, section, key, value);
}

}  // namespace veltra
