// SPDX-License-Identifier: MIT
#include "export/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "core/FileOwner.h"
#include "core/FileSync.h"
#include "core/PathKey.h"
#include "core/FileTarget.h"
#include "core/ProcessId.h"
#include "core/TempSibling.h"
#include "core/Utf8Path.h"

namespace veltra {
namespace fs = std::filesystem;
namespace {

thread_local std::string t_failure;

std::mutex g_backupMutex;
fs::path g_backupFolder;

fs::path BackupFolder() {
    const std::lock_guard lock(g_backupMutex);
    if (!g_backupFolder.empty()) return g_backupFolder;
    std::error_code ec;
    return fs::temp_directory_path(ec);
}

// The tool's own scratch files (the pass files in its temporary folder) are read back only by
// the run that wrote them: waiting for the disk would only lengthen the pause between passes.
bool IsScratch(const fs::path& path) {
    fs::path folder;
    {
        const std::lock_guard lock(g_backupMutex);
        folder = g_backupFolder;
    }
    if (folder.empty()) return false;
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

bool Fail(const fs::path& path, const std::string& reason) {
    t_failure = Utf8FromPath(path) + ": " + reason;
    return false;
}

// An existing target must itself be a regular file that may be written: replacing it must
// not bypass its read-only mark, which a missing owner-write bit is for root as well. Nothing
// when it may be replaced, else why not.
std::optional<std::string> ReplaceProblem(const fs::path& target, const fs::file_status& status,
                                          const std::error_code& statusError) {
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (statusError) return statusError.message();
    if (fs::is_directory(status)) return "is a folder";
    if (!fs::is_regular_file(status)) return NotARegularFile(target).value_or("not a regular file");
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return "is read-only";
    errno = 0;
    std::ofstream probe(target, std::ios::binary | std::ios::app);  // opens without truncating
    if (!probe.is_open()) return SystemReason(errno);
    return std::nullopt;
}

void OpenWithStream(std::ofstream& out, const fs::path& path, std::ios::openmode mode) {
    out.open(path, mode);
}

enum class Written { Done, Failed, NotOpened };

// Written whole and on the disk, or failed with the system's reason, told as `named`'s.
Written WriteWhole(const fs::path& path, const std::function<bool(std::ostream&)>& write,
                   const OpenForWriting& open, const fs::path& named) {
    std::ofstream out;
    errno = 0;
    open(out, path, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        Fail(named, SystemReason(errno));
        return Written::NotOpened;
    }
    errno = 0;
    const bool written = write(out) && out.flush();
    const int error = errno;
    out.close();
    if (!written || out.fail()) return Fail(named, SystemReason(error)), Written::Failed;
    if (!IsScratch(named) && !SyncFile(path)) {
        Fail(named, SystemReason(errno));
        return Written::Failed;
    }
    return Written::Done;
}

std::string ReadWhole(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = in.is_open() && !in.bad();
    return bytes;
}

Written WriteBytes(const fs::path& path, const std::string& bytes, const OpenForWriting& open) {
    return WriteWhole(path, [&bytes](std::ostream& out) {
        return bool(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    }, open, path);
}

// "<name>.<key of the full path>.": what the copies of one target's old content begin with,
// so that a later run finds them for that file and for no other of the same name. A long
// name gives way to a short word, so the copy's name always fits.
std::string BackupPrefix(const fs::path& real) {
    constexpr std::size_t kLongestName = 100;
    std::string name = Utf8FromPath(real.filename());
    if (name.size() > kLongestName) name = "file";
    return name + "." + PathKey(real) + ".";
}

// A copy of the old content in the backup folder, on the disk, so that not even a kill during
// the write in place loses it.
fs::path KeepCopy(const fs::path& target, const std::string& old) {
    static std::atomic<unsigned> serial{0};
    const fs::path folder = BackupFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path copy = folder / PathFromUtf8(BackupPrefix(target) + std::to_string(CurrentProcessId()) +
                                                "-" + std::to_string(serial++) + ".bak");
    // Synced whatever the folder: the copy is all there is of the old content for a while.
    if (WriteBytes(copy, old, OpenWithStream) == Written::Done && SyncFile(copy) &&
        SyncFolder(folder))
        return copy;
    fs::remove(copy, ec);
    return {};
}

// The last resort where no temporary file may be made. The content is built whole in memory
// first, so an abandoned write leaves the target untouched; the old content is kept as a copy
// until the new one is written and on the disk, and any failure puts it back.
bool WriteInPlace(const fs::path& target, const std::function<bool(std::ostream&)>& write,
                  const OpenForWriting& open) {
    std::ostringstream content;
    if (!write(content) || content.fail()) return Fail(target, "the content could not be made");
    bool read = false;
    const std::string old = ReadWhole(target, read);
    if (!read) return Fail(target, "the old content could not be read");
    const fs::path copy = KeepCopy(target, old);
    if (copy.empty()) return Fail(target, "no copy of the old content could be kept");
    std::error_code ec;
    if (WriteBytes(target, content.str(), open) == Written::Done) {
        fs::remove(copy, ec);
        return true;
    }
    const std::string failure = t_failure;
    if (WriteBytes(target, old, open) == Written::Done) {
        fs::remove(copy, ec);
        t_failure = failure;
    } else {
        t_failure = failure + "; the old content is kept in " + Utf8FromPath(copy);
    }
    return false;
}

bool Replace(const fs::path& real, const fs::file_status& status,
             const std::function<bool(std::ostream&)>& write, const OpenForWriting& open) {
    RemoveLeftoverTempSiblings(real);
    const fs::path temp = FreeTempSibling(real);
    const Written written = temp.empty() ? Written::NotOpened : WriteWhole(temp, write, open, real);
    std::error_code ec;
    if (written == Written::NotOpened) {
        if (temp.empty()) Fail(real, "no free name for a temporary file beside it");
        return fs::is_regular_file(status) && WriteInPlace(real, write, open);
    }
    if (written == Written::Failed) {
        fs::remove(temp, ec);
        return false;
    }
    if (fs::exists(status)) {
        // A replacement that cannot have the old file's owner would take the file from them:
        // written in place, the file stays theirs.
        if (!TakeOwnerOf(real, temp)) {
            fs::remove(temp, ec);
            return WriteInPlace(real, write, open);
        }
        // Set after the owner, whose change clears the set-id bits.
        fs::permissions(temp, status.permissions(), ec);
    }
    fs::rename(temp, real, ec);
    if (!ec) {
        if (!IsScratch(real)) SyncFolder(real.parent_path());
        return true;
    }
    Fail(real, ec.message());
    fs::remove(temp, ec);
    return false;
}

}  // namespace

const std::string& LastReplaceFailure() { return t_failure; }

std::optional<fs::path> LeftBackupOf(const fs::path& target) {
    const auto real = FileBehindLinks(target);
    const std::string prefix = BackupPrefix(real ? *real : target);
    std::optional<fs::path> newest;
    fs::file_time_type newestTime{};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(BackupFolder(), ec)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        const long owner = ProcessIdInName(name, prefix);
        if (!name.ends_with(".bak") || owner == 0 || ProcessIsRunning(owner)) continue;
        std::error_code timeError;
        const fs::file_time_type time = fs::last_write_time(entry.path(), timeError);
        if (timeError || (newest && time < newestTime)) continue;
        newest = entry.path();
        newestTime = time;
    }
    return newest;
}

void SetReplaceBackupFolder(const fs::path& folder) {
    const std::lock_guard lock(g_backupMutex);
    g_backupFolder = folder;
}

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::ostream&)>& write) {
    return ReplaceFileWith(target, write, OpenWithStream);
}

bool ReplaceFileWith(const fs::path& target, const std::function<bool(std::ostream&)>& write,
                     const OpenForWriting& open) {
    t_failure.clear();
    // Writing through a link replaces the file it points to, not the link.
    const auto real = FileBehindLinks(target);
    if (!real) return Fail(target, real.Error());
    if (real->filename().empty()) return Fail(target, "is no file name");
    std::error_code ec;
    const fs::file_status status = fs::status(*real, ec);
    if (const auto problem = ReplaceProblem(*real, status, ec)) return Fail(*real, *problem);
    return Replace(*real, status, write, open);
}

}  // namespace veltra
