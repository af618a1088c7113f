#include "export/FileReplace.h"

#include <atomic>
#include <fstream>
#include <sstream>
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

enum class Written { Done, Failed, NotOpened };

Written WriteWhole(const fs::path& path, const std::function<bool(std::ostream&)>& write,
                   const OpenForWriting& open) {
    std::ofstream out;
    open(out, path, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return Written::NotOpened;
    const bool written = write(out);
    out.close();
    return written && !out.fail() ? Written::Done : Written::Failed;
}

// The last resort where no temporary file may be made: the content is built whole in memory,
// so an abandoned write still leaves the target untouched.
bool WriteInPlace(const fs::path& target, const std::function<bool(std::ostream&)>& write,
                  const OpenForWriting& open) {
    std::ostringstream content;
    if (!write(content) || content.fail()) return false;
    const std::string bytes = content.str();
    return WriteWhole(target, [&bytes](std::ostream& out) {
        return bool(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    }, open) == Written::Done;
}

void OpenWithStream(std::ofstream& out, const fs::path& path, std::ios::openmode mode) {
    out.open(path, mode);
}

void KeepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto status = fs::status(from, ec);
    if (!ec) fs::permissions(to, status.permissions(), ec);
}

}  // namespace

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::ostream&)>& write) {
    return ReplaceFileWith(target, write, OpenWithStream);
}

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::ostream&)>& write,
                     const OpenForWriting& open) {
    const fs::path real = RealTarget(target);
    if (real.filename().empty() || !MayReplace(real)) return false;
    const fs::path temp = FreeSibling(real);
    std::error_code ec;
    const Written written = temp.empty() ? Written::NotOpened : WriteWhole(temp, write, open);
    if (written == Written::NotOpened) {
        return fs::is_regular_file(real, ec) && WriteInPlace(real, write, open);
    }
    if (written == Written::Failed) {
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
