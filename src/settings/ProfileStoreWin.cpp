// SPDX-License-Identifier: MIT
// The Windows build keeps the settings through the system's own profile-string functions, so
// config.ini reads and writes exactly as other Windows programs expect: plain text in the
// system's code page. The wide functions are used so that a program folder beyond that code
// page still works; the program's own text is UTF-8.
#include "settings/ProfileFile.h"
#include "settings/ProfileStore.h"
#include "settings/ProfileText.h"

#include <windows.h>

#include <climits>
#include <system_error>
#include <vector>

#include "core/win/WideText.h"

namespace veltra {
namespace {

constexpr DWORD kBufferSize = static_cast<DWORD>(kProfileValueMax + 1);
constexpr DWORD kModulePathMax = 260;

}  // namespace

namespace profile_store {

std::string ReadEntry(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& fallback) {
    std::vector<wchar_t> buffer(kBufferSize, L'\0');
    const DWORD length =
        GetPrivateProfileStringW(win::Widen(section).c_str(), win::Widen(key).c_str(),
                                 win::Widen(fallback).c_str(), buffer.data(), kBufferSize,
                                 file.wstring().c_str());
    return win::Narrow(std::wstring(buffer.data(), length));
}

int WriteEntry(const std::filesystem::path& file, const std::string& section,
               const std::string& key, const std::string& value) {
    if (WritePrivateProfileStringW(win::Widen(section).c_str(), win::Widen(key).c_str(),
                                   win::Widen(value).c_str(), file.wstring().c_str())) {
        return 0;
    }
    const DWORD error = GetLastError();
    return error != 0 ? static_cast<int>(error) : 1;
}

// The system's profile functions keep the file in the system's code page.
std::string DecodeText(std::string bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return win::Narrow(wide);
}

// The system's functions write one entry at a time, in the file's own layout; the writer is
// for where the tool writes the file itself.
std::optional<std::string> WriteEntries(const std::filesystem::path& file, ProfileRead& read,
                                        const std::vector<Entry>& entries, const ProfileWriter&) {
    if (StampOf(file) != read.stamp) {
        read = ReadProfile(file);
        if (read.problem) return "it " + *read.problem + " and was left as it was";
    }
    for (const Entry& entry : entries) {
        const int error = WriteEntry(file, entry.section, entry.key, entry.value);
        if (error != 0) return std::system_category().message(error);
        profile_text::Set(read.lines, entry.section, entry.key, entry.value);
    }
    read.stamp = StampOf(file);
    return std::nullopt;
}

}  // namespace profile_store

std::string GetModuleDirectory() {
    wchar_t path[kModulePathMax] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, kModulePathMax);
    if (length == 0 || length >= kModulePathMax) return "";
    std::wstring directory(path, length);
    const auto slash = directory.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "" : win::Narrow(directory.substr(0, slash));
}

}  // namespace veltra
