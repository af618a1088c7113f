// SPDX-License-Identifier: MIT
#include "settings/ProfileFile.h"

#include <cerrno>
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

ProfileRead Refused(std::string why) { return ProfileRead{std::move(why), {}, std::nullopt}; }

// At most one byte more than a settings file may hold: enough to tell that it holds too much.
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::string& reason) {
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = SystemReason(errno);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(kProfileFileMax) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        reason = SystemReason(EIO);
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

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

std::optional<ProfileStamp> StampOf(const std::filesystem::path& file) {
    std::error_code error;
    ProfileStamp stamp;
    stamp.size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    stamp.written = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    return stamp;
}

// One read, and only of a regular file of a settings file's size: a FIFO would block, a device
// or a huge file would never end.
ProfileRead ReadProfile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return {};  // nothing there yet
    if (!std::filesystem::is_regular_file(status)) return Refused("is no settings file");
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > kProfileFileMax) return Refused("is larger than 1 MB");
    const auto stamp = StampOf(file);
    std::string reason;
    const auto bytes = ReadBounded(file, reason);
    if (!bytes) return Refused("cannot be read (" + reason + ")");
    if (auto problem = profile_text::Problem(*bytes)) return Refused(std::move(*problem));
    return ProfileRead{std::nullopt, profile_text::Lines(profile_store::DecodeText(*bytes)), stamp};
}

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
