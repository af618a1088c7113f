// SPDX-License-Identifier: MIT
// Profile-string files read and written by the tool itself where the system has no functions
// for them, with the Windows functions' rules (see ProfileFile.h).
#include "settings/ProfileFile.h"
#include "settings/ProfileStore.h"
#include "settings/ProfileText.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "core/FileOwner.h"
#include "core/FileTarget.h"
#include "core/TempSibling.h"

namespace veltra {
namespace {

constexpr int kErrorAccessDenied = 5;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    const auto text = profile_store::ReadAll(file);
    return text ? profile_text::Lines(*text) : std::vector<std::string>{};
}

// The file a write must change: a symbolic link's target (the link stays a link), else the
// file itself.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error)) return file;
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
}

// A file its owner may not write is left alone, as the system's own profile functions do.
bool ReadOnly(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) return false;
    if (!std::filesystem::is_regular_file(status)) return true;  // a pipe would never open
    if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) return true;
    std::ofstream probe(file, std::ios::binary | std::ios::app);  // app: nothing is changed
    return !probe.is_open();
}

// Replaces the file through a temporary one, so a failed write never leaves half a file:
// nothing when done, else the system's reason.
std::optional<std::string> WriteText(const std::filesystem::path& file, const std::string& text) {
    RemoveLeftoverTempSiblings(file);
    // A name of its own: two instances closing at once never write into each other's copy.
    const std::filesystem::path temp = FreeTempSibling(file);
    if (temp.empty()) return "no free name for a temporary file beside it";
    std::error_code error;
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return SystemReason(errno);
    out << text;
    out.flush();
    const int failure = errno;
    out.close();
    if (!out) {
        std::filesystem::remove(temp, error);  // nothing half-written is left behind
        return SystemReason(failure);
    }
    const auto kept = std::filesystem::status(file, error);  // the file keeps its owner and mode
    if (!error && std::filesystem::exists(kept)) {
        TakeOwnerOf(file, temp);  // only root may, and only root would take it from its owner
        std::filesystem::permissions(temp, kept.permissions(), error);
    }
    std::filesystem::rename(temp, file, error);
    if (!error) return std::nullopt;
    const std::string reason = error.message();
    std::filesystem::remove(temp, error);
    return reason;
}

// Writes through `writer` or, without one, the tool's own way; a read-only file is left alone.
std::optional<std::string> PutText(const std::filesystem::path& link, const std::string& text,
                                   const ProfileWriter& writer) {
    const std::filesystem::path file = WriteTarget(link);
    if (ReadOnly(file)) return "it may not be written";
    return writer ? writer(file, text) : WriteText(file, text);
}

}  // namespace

namespace profile_store {

std::string ReadEntry(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& fallback) {
    const auto value = profile_text::Find(ReadLines(file), section, key);
    return value ? *value : fallback.substr(0, kProfileValueMax);
}

int WriteEntry(const std::filesystem::path& file, const std::string& section,
               const std::string& key, const std::string& value) {
    auto lines = ReadLines(file);
    profile_text::Set(lines, section, key, value);
    return PutText(file, profile_text::Join(lines), {}) ? kErrorAccessDenied : 0;
}

// The tool's own files are UTF-8 already.
std::string DecodeText(std::string bytes) { return bytes; }

// A file changed since it was read (another instance saved meanwhile) is read again, so that
// what was saved there stays.
std::optional<std::string> WriteEntries(const std::filesystem::path& file, ProfileRead& read,
                                        const std::vector<Entry>& entries, const ProfileWriter& writer) {
    ProfileRead now = StampOf(file) == read.stamp ? read : ReadProfile(file);
    if (now.problem) return "it " + *now.problem + " and was left as it was";
    for (const Entry& entry : entries) profile_text::Set(now.lines, entry.section, entry.key, entry.value);
    if (auto failure = PutText(file, profile_text::Join(now.lines), writer)) return failure;
    now.stamp = StampOf(file);
    read = std::move(now);
    return std::nullopt;
}

}  // namespace profile_store

std::string GetModuleDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty() || !exe.has_parent_path()) return "";
    return exe.parent_path().string();
}

}  // namespace veltra
