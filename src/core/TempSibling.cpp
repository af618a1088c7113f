// SPDX-License-Identifier: MIT
#include "core/TempSibling.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "core/ProcessId.h"
#include "core/Utf8Path.h"

namespace veltra {
namespace fs = std::filesystem;
namespace {

// The longest name most file systems hold: 255 bytes, or on Windows 255 UTF-16 units, which a
// name never has more of than UTF-8 bytes.
constexpr std::size_t kMaxNameBytes = 255;
// "<pid>-<serial>.tmp" at its longest: two 32-bit numbers.
constexpr std::size_t kMaxTailBytes = 10 + 1 + 10 + 4;
// What is kept of a name too long for the whole of it, leaving room for the hash.
constexpr std::size_t kCutNameBytes = 200;

// FNV-1a: the same name gives the same hash in every run, so a later run finds the leftovers.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// At most `limit` bytes, not splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    return text.substr(0, end);
}

// What the temporary names beside `target` begin with, up to the process id.
std::string TempSiblingPrefix(const fs::path& target) {
    const std::string name = Utf8FromPath(target.filename());
    // Built by appending: the Windows compiler takes chained concatenations for overlapping copies.
    std::string prefix(".");
    if (name.size() + 2 + kMaxTailBytes <= kMaxNameBytes) return prefix.append(name).append(".");
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(NameHash(name)));
    return prefix.append(CutUtf8(name, kCutNameBytes)).append("~").append(hash).append(".");
}

}  // namespace

fs::path FreeTempSibling(const fs::path& target) {
    static std::atomic<unsigned> serial{0};
    const std::string prefix = TempSiblingPrefix(target);
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built as a path, so a name beyond ASCII survives on Windows as well.
        const std::string tail = std::to_string(CurrentProcessId()) + "-" +
                                 std::to_string(serial++) + ".tmp";
        const fs::path candidate = target.parent_path() / PathFromUtf8(prefix + tail);
        if (!fs::exists(candidate, ec)) return candidate;
    }
    return {};
}

void RemoveLeftoverTempSiblings(const fs::path& target) {
    const std::string prefix = TempSiblingPrefix(target);
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        if (!name.ends_with(".tmp")) continue;
        const long owner = ProcessIdInName(name, prefix);
        if (owner == 0 || ProcessIsRunning(owner)) continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
    }
}

}  // namespace veltra
