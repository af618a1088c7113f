// SPDX-License-Identifier: MIT
#include "settings/ProfileFile.h"

#include <string_view>

#include <fstream>
#include <system_error>

#include "settings/ProfileStore.h"

namespace veltra {
namespace {

// A value no one writes: reading it back means the key is not there.
constexpr const char* kNoneValue = "!*&*none-value*&!*";

bool IsProfileLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return true;
    const char lead = line[first];
    return lead == ';' || lead == '#' || lead == '[' || line.find('=') != std::string_view::npos;
}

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
    if (bytes.find('\0') != std::string::npos) return false;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) end = bytes.size();
        if (!IsProfileLine(std::string_view(bytes).substr(begin, end - begin))) return false;
        begin = end + 1;
    }
    return true;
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
