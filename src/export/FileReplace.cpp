#include "export/FileReplace.h"

#include <atomic>
#include <fstream>
#include <string>
#include <system_error>

namespace veltra {
namespace fs = std::filesystem;
namespace {

// Writing through a link must replace the file it points to, not the link.
fs::path RealTarget(const fs::path& target) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

// An existing target must itself be writable: replacing it must not bypass its read-only mark.
bool MayReplace(const fs::path& target) {
    std::error_code ec;
    if (!fs::exists(target, ec)) return !ec;
    if (!fs::is_regular_file(target, ec)) return false;
    std::ofstream probe(target, std::ios::binary | std::ios::app);  // opens without truncating
    return probe.is_open();
}

fs::path FreeSibling(const fs::path& target) {
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built as a path, so a name beyond ASCII survives on Windows as well.
        fs::path name = ".";
        name += target.filename();
        name += std::string(".").append(std::to_string(serial++)).append(".tmp");
        const fs::path candidate = target.parent_path() / name;
        if (!fs::exists(candidate, ec)) return candidate;
    }
    return {};
}

bool WriteWhole(const fs::path& path, const std::function<bool(std::ostream&)>& write) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return false;
    const bool written = write(out);
    out.close();
    return written && !out.fail();
}

void KeepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto status = fs::status(from, ec);
    if (!ec) fs::permissions(to, status.permissions(), ec);
}

}  // namespace

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::ostream&)>& write) {
    const fs::path real = RealTarget(target);
    if (real.filename().empty() || !MayReplace(real)) return false;
    const fs::path temp = FreeSibling(real);
    std::error_code ec;
    if (temp.empty()) return false;
    if (!WriteWhole(temp, write)) {
        fs::remove(temp, ec);
        return false;
    }
    if (fs::exists(real, ec)) KeepPermissions(real, temp);
    fs::rename(temp, real, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

}  // namespace veltra
