// SPDX-License-Identifier: MIT
#include "settings/ProfileFile.h"

#include <fstream>
#include <system_error>

#include "settings/ProfileStore.h"
#include "settings/ProfileText.h"

namespace veltra {
namespace {

// A value no one writes: reading it back means the key is not there.
constexpr const char* kNoneValue = "!*&*none-value*&!*";

}  // namespace

bool IsProfileFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return true;  // nothing there yet
    if (!std::filesystem::is_regular_file(status)) return false;  // a folder, a device
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    for (char buffer[4096]; in.read(buffer, sizeof buffer) || in.gcount() > 0;)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    return profile_text::IsProfile(bytes);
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
