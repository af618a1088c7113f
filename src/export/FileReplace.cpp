#include "export/FileReplace.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace veltra {
namespace fs = std::filesystem;
namespace {

// An absolute, plain path whose last part is no link names the file to replace as it stands:
// links above it only lead to its folder, where the replacement happens either way. Resolving
// them would cost a look-up per folder level on every save.
bool PlainTarget(const fs::path& target) {
    if (!target.is_absolute() || !target.has_filename() || target != target.lexically_normal())
        return false;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    return status.type() == fs::file_type::not_found || (!ec && !fs::is_symlink(status));
}

// Writing through a link must replace the file it points to, not the link.
fs::path RealTarget(const fs::path& target) {
    if (PlainTarget(target)) return target;
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

// An existing target must itself be writable: replacing it must not bypass its read-only mark.
bool MayReplace(const fs::path& target, const fs::file_status& status, bool statusFailed) {
    if (status.type() == fs::file_type::not_found) return true;
    if (statusFailed || !fs::is_regular_file(status)) return false;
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

}  // namespace

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::ostream&)>& write) {
    return ReplaceFileWith(target, write, OpenWithStream);
}

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::ostream&)>& write,
                     const OpenForWriting& open) {
    const fs::path real = RealTarget(target);
    std::error_code ec;
    const fs::file_status status = fs::status(real, ec);
    if (real.filename().empty() || !MayReplace(real, status, bool(ec))) return false;
    const fs::path temp = FreeSibling(real);
    const Written written = temp.empty() ? Written::NotOpened : WriteWhole(temp, write, open);
    if (written == Written::NotOpened) {
        return fs::is_regular_file(status) && WriteInPlace(real, write, open);
    }
    if (written == Written::Failed) {
        fs::remove(temp, ec);
        return false;
    }
    // The replacement keeps the permissions of the file it replaces.
    if (fs::exists(status)) fs::permissions(temp, status.permissions(), ec);
    fs::rename(temp, real, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

}  // namespace veltra
