#include "export/ScanFolder.h"

#include <atomic>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "core/ProcessId.h"

namespace veltra {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kPrefix = "scan-";

// The process id in a name "scan-<pid>-<serial>"; nothing for any other name.
long OwnerOf(const std::string& name) {
    if (!std::string_view(name).starts_with(kPrefix)) return 0;
    long id = 0;
    const char* first = name.data() + kPrefix.size();
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), id);
    return error == std::errc() && end != first && *end == '-' ? id : 0;
}

}  // namespace

ScanFolder::ScanFolder(const fs::path& tempDir) {
    static std::atomic<unsigned> serial{0};
    RemoveLeftovers(tempDir);
    m_path = tempDir / (std::string(kPrefix) + std::to_string(CurrentProcessId()) + "-" +
                        std::to_string(serial++));
}

ScanFolder::~ScanFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void ScanFolder::RemoveLeftovers(const fs::path& tempDir) {
    std::error_code ec;
    fs::directory_iterator entries(tempDir, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : entries) {
        const long owner = OwnerOf(entry.path().filename().string());
        if (owner == 0 || ProcessIsRunning(owner)) continue;
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
}

}  // namespace veltra
