// The version shown in the title and the about box is the one the executable's version block
// carries, read back as any other program would read it.
#include "app/Version.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace veltra {
namespace {

constexpr DWORD kModulePathMax = 260;

std::string RunningExecutable() {
    char path[kModulePathMax] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, kModulePathMax);
    return length == 0 || length >= kModulePathMax ? std::string() : std::string(path, length);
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
    const std::string file = path ? *path : RunningExecutable();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (size == 0) return "";
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return "";
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) ||
        info == nullptr || infoSize < sizeof(VS_FIXEDFILEINFO)) {
        return "";
    }
    return ProductVersionText(*info);
}

}  // namespace veltra
