// SPDX-License-Identifier: MIT
// The version shown in the title and the about box is the one the executable's version block
// carries, read back as any other program would read it.
#include "version/Version.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "core/win/WideText.h"

namespace veltra {
namespace {

constexpr DWORD kModulePathMax = 260;

std::wstring RunningExecutable() {
    wchar_t path[kModulePathMax] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, kModulePathMax);
    return length == 0 || length >= kModulePathMax ? std::wstring() : std::wstring(path, length);
}

std::string ProductVersionText(const VS_FIXEDFILEINFO& info) {
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", HIWORD(info.dwProductVersionMS),
                  LOWORD(info.dwProductVersionMS), HIWORD(info.dwProductVersionLS),
                  LOWORD(info.dwProductVersionLS));
    return text;
}

}  // namespace

std::string GetVersionString(const std::optional<std::string>& path) {
    // The wide calls: a program folder beyond the system's code page must still be found.
    const std::wstring file = path ? win::Widen(*path) : RunningExecutable();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0) return "";
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return "";
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) ||
        info == nullptr || infoSize < sizeof(VS_FIXEDFILEINFO)) {
        return "";
    }
    return ProductVersionText(*info);
}

}  // namespace veltra
