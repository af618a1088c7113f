// The Windows build keeps the settings through the system's own profile-string functions, so
// config.ini reads and writes exactly as other Windows programs expect.
#include "settings/ProfileFile.h"

#include <windows.h>

#include <vector>

namespace veltra {
namespace {

// Passed as the fallback when looking up the key, so getting exactly this string back means the
// file, the section or the key is absent.
constexpr const char* kNoneValue = "!*&*none-value*&!*";
// One more than kProfileValueMax, because GetPrivateProfileStringA copies at most the buffer size
// minus one characters and then adds a NUL.
constexpr DWORD kBufferSize = static_cast<DWORD>(kProfileValueMax + 1);
constexpr DWORD kModulePathMax = 260;

std::string ReadWithDefault(const std::filesystem::path& file, const std::string& section,
                            const std::string& key, const std::string& fallback) {
    std::vector<char> buffer(kBufferSize, '\0');
    // The return value is the number of characters copied, NUL excluded; a longer value is cut to
    // fit the buffer, and a missing key copies the fallback.
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(),
                                                  buffer.data(), kBufferSize,
                                                  file.string().c_str());
    // Built from the returned length, so the result holds exactly the copied characters.
    return std::string(buffer.data(), length);
}

}  // namespace

std::string ReadProfileValue(const std::filesystem::path& file, const std::string& section,
                             const std::string& key) {
    return ReadWithDefault(file, section, key, "");
}

int WriteProfileValue(const std::filesystem::path& file, const std::string& section,
                      const std::string& key, const std::string& value, bool always) {
    // Without `always`, only an entry that already exists is overwritten; an absent one returns 1
    // and leaves the file untouched.
    if (!always && ReadWithDefault(file, section, key, kNoneValue) == kNoneValue) return 1;
    if (WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                   file.string().c_str())) {
        return 0;
    }
    const DWORD error = GetLastError();
    // A failure that sets no last error still returns 1, so 0 only ever means success.
    return error != 0 ? static_cast<int>(error) : 1;
}

std::string GetModuleDirectory() {
    char path[kModulePathMax] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, kModulePathMax);
    // A length equal to the buffer size means the path was cut, so a path of kModulePathMax
    // characters or more gives an empty result, as a failure does.
    if (length == 0 || length >= kModulePathMax) return "";
    std::string directory(path, length);
    // Cuts at the last backslash or slash, so "C:\dir\prog.exe" gives "C:\dir".
    const auto slash = directory.find_last_of("\\/");
    return slash == std::string::npos ? "" : directory.substr(0, slash);
}

}  // namespace veltra
