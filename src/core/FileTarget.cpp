// SPDX-License-Identifier: MIT
#include "core/FileTarget.h"

#include <cerrno>
#include <system_error>

namespace veltra {
namespace fs = std::filesystem;
namespace {

// As many links as the system itself follows before it calls it a loop.
constexpr int kMaxLinks = 40;

struct KindText {
    fs::file_type type;
    const char* text;
};

// NotARegularFile looks types up here; character and block devices share one text, and an unlisted
// type gets generic words.
constexpr KindText kKindTexts[] = {
    {fs::file_type::directory, "a folder, not a regular file"},
    {fs::file_type::fifo, "a named pipe, not a regular file"},
    {fs::file_type::character, "a device, not a regular file"},
    {fs::file_type::block, "a device, not a regular file"},
    {fs::file_type::socket, "a socket, not a regular file"},
};

// The path as the system would take it, for a file that may not exist yet.
fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    // weakly_canonical resolves the part that exists and appends the rest; if it fails, the
    // absolute path with "." and ".." folded lexically is used.
    return ec ? fs::absolute(path, ec).lexically_normal() : resolved;
}

}  // namespace

Expected<fs::path> FileBehindLinks(const fs::path& path) {
    fs::path current = path;
    // One link per round, so a chain of kMaxLinks links or more fails below as a loop.
    for (int link = 0; link < kMaxLinks; ++link) {
        std::error_code ec;
        // A path that is no link, a missing one included, is the file itself.
        if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) return Expected<fs::path>::Failure(ec.message());
        // A relative link leads from the folder that holds it.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    const auto loop = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return Expected<fs::path>::Failure(loop.message());
}

std::optional<std::string> NotARegularFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status))
        return std::nullopt;
    // A failed status is reported only after a missing path and a regular file have returned
    // nothing.
    if (ec) return ec.message();
    for (const KindText& kind : kKindTexts) {
        if (kind.type == status.type()) return kind.text;
    }
    return "not a regular file";
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // fs::equivalent compares identity, so hard links and other spellings match; its failure gives
    // false.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    // At least one is not made yet: both link chains are followed and the normalized absolute
    // paths compared, so "d/./a.ini" matches "d/a.ini".
    const auto realA = FileBehindLinks(a);
    const auto realB = FileBehindLinks(b);
    if (!realA || !realB) return false;
    return Absolute(*realA) == Absolute(*realB);
}

std::string SystemReason(int error) {
    // 0 means the step set no errno, so EIO's words stand in.
    return std::error_code(error != 0 ? error : EIO, std::generic_category()).message();
}

}  // namespace veltra
