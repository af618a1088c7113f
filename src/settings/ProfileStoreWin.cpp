// The Windows build keeps the settings through the system's own profile-string functions, so
// config.ini reads and writes exactly as other Windows programs expect: plain text in the
// system's code page. The wide functions are used so that a program folder beyond that code
// page still works; the program's own text is UTF-8.
#include "settings/ProfileFile.h"
#include "settings/ProfileStore.h"

#include <windows.h>

#include <vector>

namespace veltra {
namespace {

constexpr DWORD kBufferSize = static_cast<DWORD>(kProfileValueMax + 1);
constexpr DWORD kModulePathMax = 260;

std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace

namespace profile_store {

std::string ReadEntry(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& fallback) {
    std::vector<wchar_t> buffer(kBufferSize, L'\0');
    const DWORD length = GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(),
                                                  Wide(fallback).c_str(), buffer.data(),
                                                  kBufferSize, file.wstring().c_str());
    return Utf8(std::wstring(buffer.data(), length));
}

int WriteEntry(const std::filesystem::path& file, const std::string& section,
               const std::string& key, const std::string& value) {
    if (WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                   file.wstring().c_str())) {
        return 0;
    }
    const DWORD error = GetLastError();
    return error != 0 ? static_cast<int>(error) : 1;
}

}  // namespace profile_store

std::string GetModuleDirectory() {
    wchar_t path[kModulePathMax] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, kModulePathMax);
    if (length == 0 || length >= kModulePathMax) return "";
    std::wstring directory(path, length);
    const auto slash = directory.find_last_of(L"\\/");
    return slash == std::wstring::npos ? "" : Utf8(directory.substr(0, slash));
}

}  // namespace veltra
