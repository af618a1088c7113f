// SPDX-License-Identifier: MIT
// Profile-string files read and written by the tool itself where the system has no functions
// for them, with the Windows functions' rules (see ProfileFile.h).
#include "settings/ProfileFile.h"
#include "settings/ProfileStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace veltra {
namespace {

constexpr int kErrorAccessDenied = 5;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::vector<std::string> ReadLines(const std::filesystem::path& file, bool& exists) {
    std::ifstream in(file, std::ios::binary);
    exists = static_cast<bool>(in);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "[name]" gives the name; anything else nothing.
std::optional<std::string> SectionName(const std::string& line) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

bool KeyMatches(const std::string& line, const std::string& key, std::string* value) {
    const auto eq = line.find('=');
    if (eq == std::string::npos || !SameName(Trim(line.substr(0, eq)), key)) return false;
    if (value) *value = Trim(line.substr(eq + 1));
    return true;
}

struct Location {
    std::optional<std::size_t> section;  // index of the header line
    std::optional<std::size_t> key;      // index of the key line
    std::size_t sectionEnd = 0;          // index after the section's last non-blank line
};

Location Locate(const std::vector<std::string>& lines, const std::string& section,
                const std::string& key, std::string* value) {
    Location at;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i])) {
            if (at.section && inside) break;  // the first matching section is the one
            inside = SameName(*name, section);
            if (inside) at.section = i, at.sectionEnd = i + 1;
            continue;
        }
        if (!inside) continue;
        if (!Trim(lines[i]).empty()) at.sectionEnd = i + 1;
        if (!at.key && KeyMatches(lines[i], key, value)) at.key = i;
    }
    return at;
}

// As the system's profile functions read a value: one pair of enclosing quotes, single or
// double, is dropped.
std::string StripQuotes(std::string value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (quoted) value = value.substr(1, value.size() - 2);
    return value;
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
    if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) return true;
    std::ofstream probe(file, std::ios::binary | std::ios::app);  // app: nothing is changed
    return !probe.is_open();
}

// Replaces the file through a temporary one, so a failed write never leaves half a file.
int WriteLines(const std::filesystem::path& link, const std::vector<std::string>& lines) {
    const std::filesystem::path file = WriteTarget(link);
    if (ReadOnly(file)) return kErrorAccessDenied;
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::error_code error;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return kErrorAccessDenied;
        for (const std::string& line : lines) out << line << "\r\n";
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, error);  // nothing half-written is left behind
            return kErrorAccessDenied;
        }
    }
    const auto kept = std::filesystem::status(file, error);  // the file keeps its mode
    if (!error && std::filesystem::exists(kept)) std::filesystem::permissions(temp, kept.permissions(), error);
    std::filesystem::rename(temp, file, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return kErrorAccessDenied;
    }
    return 0;
}

}  // namespace

namespace profile_store {

std::string ReadEntry(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& fallback) {
    bool exists = false;
    const auto lines = ReadLines(file, exists);
    std::string value;
    const Location at = Locate(lines, section, key, &value);
    if (!at.key) return fallback.substr(0, kProfileValueMax);
    return StripQuotes(value).substr(0, kProfileValueMax);
}

int WriteEntry(const std::filesystem::path& file, const std::string& section,
               const std::string& key, const std::string& value) {
    bool exists = false;
    auto lines = ReadLines(file, exists);
    const Location at = Locate(lines, section, key, nullptr);
    const std::string entry = key + "=" + value;
    if (at.key) {
        lines[*at.key] = entry;
    } else if (at.section) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at.sectionEnd), entry);
    } else {
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }
    return WriteLines(file, lines);
}

}  // namespace profile_store

std::string GetModuleDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty() || !exe.has_parent_path()) return "";
    return exe.parent_path().string();
}

}  // namespace veltra
