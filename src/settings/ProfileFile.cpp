#include "settings/ProfileFile.h"

#include "settings/ProfileStore.h"

namespace veltra {
namespace {

// A value no one writes: reading it back means the key is not there.
constexpr const char* kNoneValue = "!*&*none-value*&!*";

}  // namespace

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
